#include "engine/sound.h"

#include "engine/decoded_sounds.h"
#include "engine/engine_error.h"
#include "engine/live_handles.h"
#include "host/console.h"
#include "host/directories.h"

namespace vexo::engine {

namespace {

Mix_Chunk* lastSound = nullptr;
Mix_Music* lastMusic = nullptr;

bool audioDeviceOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

[[noreturn]] void soundFileMissing(const std::string& filename) {
    host::aboutFile(filename, host::whyUnreadable(filename));
    engineError(errSound);
}

}  // namespace

Mix_Chunk* loadsound(const std::string& filename) {
    if (!host::fileexists(filename)) soundFileMissing(filename);
    lastSound = madeHandle(decodedSound(filename));
    return lastSound;
}

void playsound(Mix_Chunk* sound, int32_t volume, int32_t channel, int32_t loop) {
    if (!sound) engineError(errSoundPlayback);
    Mix_VolumeChunk(sound, volume);
    // SDL_mixer drops its channel table when the device closes but keeps the
    // channel count, so playing then would crash.
    if (audioDeviceOpen()) Mix_PlayChannelTimed(channel, sound, loop, -1);
}

Mix_Music* loadmusic(const std::string& filename) {
    if (!host::fileexists(filename)) soundFileMissing(filename);
    lastMusic = madeHandle(decodedMusic(filename));
    return lastMusic;
}

void playmusic(Mix_Music* music, int32_t volume, int32_t loop) {
    Mix_VolumeMusic(volume);
    if (music) Mix_PlayMusic(music, loop);
}

void pausemusic() { Mix_PauseMusic(); }

void resumemusic() { Mix_ResumeMusic(); }

void releaseLastSoundAndMusic() {
    Mix_HaltMusic();
    removeLiveHandle(lastMusic);
    Mix_FreeMusic(lastMusic);
    removeLiveHandle(lastSound);
    Mix_FreeChunk(lastSound);
    lastMusic = nullptr;
    lastSound = nullptr;
}

}  // namespace vexo::engine
