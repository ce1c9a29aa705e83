/*
 * Loads and plays sounds and music; while a session is catching up it only notes what would be
 * heard. Sounds are noted through noteCaughtUpSound, music in caughtUpMusic, and
 * playCaughtUpSoundAndMusic later turns both into playback. The latest handles are remembered so
 * that closing can free them.
 */
#include "engine/sound.h"

#include <utility>

#include "engine/caught_up_sounds.h"
#include "engine/decoded_sounds.h"
#include "engine/engine_error.h"
#include "engine/input_source.h"
#include "engine/live_handles.h"
#include "host/console.h"
#include "host/directories.h"
#include "host/session.h"

namespace vexo::engine {

namespace {

// A new load overwrites these without freeing the earlier handle, which stays live.
Mix_Chunk* lastSound = nullptr;
Mix_Music* lastMusic = nullptr;

bool audioDeviceOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

// The music a resume's catch-up started, played when it goes live from the
// point it had reached by the recorded clock, less the time it was paused.
struct MusicPlaying {
    Mix_Music* music = nullptr;
    int32_t loop = 0;
    uint32_t started = 0;
    uint32_t pausedAt = 0;
    uint64_t pausedFor = 0;
    bool paused = false;
};
MusicPlaying caughtUpMusic;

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
    // The volume belongs to the chunk, so it is set during a catch-up too and affects other
    // channels playing the same sound.
    Mix_VolumeChunk(sound, volume);
    if (host::session::catchingUp) {
        noteCaughtUpSound(sound, channel, loop, source::captureTicks());
        return;
    }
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
    if (host::session::catchingUp) {
        // The fields left out take their defaults, so new music starts unpaused with no paused
        // time.
        caughtUpMusic = {music, loop, source::captureTicks()};
        return;
    }
    if (music) Mix_PlayMusic(music, loop);
}

void pausemusic() {
    // A repeated pause must not move pausedAt, or the time between the two would count as heard.
    if (host::session::catchingUp && !caughtUpMusic.paused) caughtUpMusic.pausedAt = source::captureTicks();
    caughtUpMusic.paused = true;
    Mix_PauseMusic();
}

void resumemusic() {
    if (host::session::catchingUp && caughtUpMusic.paused) caughtUpMusic.pausedFor += source::captureTicks() - caughtUpMusic.pausedAt;
    caughtUpMusic.paused = false;
    Mix_ResumeMusic();
}

void playCaughtUpSoundAndMusic() {
    playCaughtUpSounds(source::captureTicks());
    // Emptying the record first means a second call cannot start the music again.
    MusicPlaying music = std::exchange(caughtUpMusic, {});
    if (!music.music || liveHandleKind(music.music) != HandleKind::music) return;
    // A pause still in force is not in pausedFor, so counting stops at pausedAt. Started at 1000,
    // paused at 5000 with 500 of earlier pauses, the music resumes from 3500 ms.
    uint32_t heardUntil = music.paused ? music.pausedAt : source::captureTicks();
    uint64_t heard = heardUntil - music.started;
    playDecodedMusicFrom(music.music, music.loop, heard > music.pausedFor ? heard - music.pausedFor : 0);
    if (music.paused) Mix_PauseMusic();
}

void releaseLastSoundAndMusic() {
    Mix_HaltMusic();
    // The handle stops being live before its memory is freed, so a lookup cannot accept a dangling
    // pointer.
    removeLiveHandle(lastMusic);
    freeDecodedMusic(lastMusic);
    removeLiveHandle(lastSound);
    Mix_FreeChunk(lastSound);
    lastMusic = nullptr;
    lastSound = nullptr;
    // The notes may still hold the pointers just freed, so they are dropped as well.
    caughtUpMusic = {};
    forgetCaughtUpSounds();
}

}  // namespace vexo::engine
