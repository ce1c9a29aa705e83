#include "engine/sound.h"

#include <unordered_set>

#include "engine/decoded_sounds.h"
#include "engine/engine_error.h"
#include "host/directories.h"

namespace vexo::engine {

namespace {

Mix_Chunk* lastSound = nullptr;
Mix_Music* lastMusic = nullptr;
std::unordered_set<Mix_Chunk*> liveSounds;
std::unordered_set<Mix_Music*> liveMusic;

bool audioDeviceOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

}  // namespace

Mix_Chunk* loadsound(const std::string& filename) {
    if (!host::fileexists(filename)) engineError(errSound);
    lastSound = decodedSound(filename);
    if (lastSound) liveSounds.insert(lastSound);
    return lastSound;
}

void playsound(Mix_Chunk* sound, int32_t volume, int32_t channel, int32_t loop) {
    if (!liveSounds.contains(sound)) engineError(errSoundPlayback);
    Mix_VolumeChunk(sound, volume);
    // SDL_mixer drops its channel table when the device closes but keeps the
    // channel count, so playing then would crash.
    if (audioDeviceOpen()) Mix_PlayChannelTimed(channel, sound, loop, -1);
}

Mix_Music* loadmusic(const std::string& filename) {
    if (!host::fileexists(filename)) engineError(errSound);
    lastMusic = decodedMusic(filename);
    if (lastMusic) liveMusic.insert(lastMusic);
    return lastMusic;
}

void playmusic(Mix_Music* music, int32_t volume, int32_t loop) {
    Mix_VolumeMusic(volume);
    if (liveMusic.contains(music)) Mix_PlayMusic(music, loop);
}

void pausemusic() { Mix_PauseMusic(); }

void resumemusic() { Mix_ResumeMusic(); }

void releaseLastSoundAndMusic() {
    Mix_HaltMusic();
    Mix_FreeMusic(lastMusic);
    liveMusic.erase(lastMusic);
    Mix_FreeChunk(lastSound);
    liveSounds.erase(lastSound);
    lastMusic = nullptr;
    lastSound = nullptr;
}

}  // namespace vexo::engine
