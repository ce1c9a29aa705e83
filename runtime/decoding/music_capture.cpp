/*
 * Plays music through the mixer and collects the mixed buffers as samples. The audio thread fills
 * the shared capture through two hooks, while playedMusic polls its taking flag under the audio
 * lock until the piece ends or grows too large.
 */
#include "decoding/music_capture.h"

#include <SDL/SDL_mixer.h>

#include "decoding/mixer.h"

namespace vexo::decoding {

namespace {

// What the audio thread hands over while music is played through the disk driver.
struct MusicCapture {
    std::vector<uint8_t> samples;
    bool taking = false;
    bool ended = false;
    bool full = false;
};
MusicCapture capture;

void takeBuffer(void*, Uint8* stream, int length) {
    if (!capture.taking) return;
    if (static_cast<int64_t>(capture.samples.size()) + length > maxSampleBytes) {
        capture.full = true;
        capture.taking = false;
        return;
    }
    capture.samples.insert(capture.samples.end(), stream, stream + length);
    // Checked after the insert, so the buffer being mixed when the end was noted is still kept.
    if (capture.ended) capture.taking = false;
}

void musicEnded() { capture.ended = true; }

}  // namespace

std::vector<uint8_t> playedMusic(Bytes bytes, const Request& request) {
    capture = {};
    if (!mixerOpen(request, "disk")) return {};
    Mix_Music* music = Mix_LoadMUS_RW(bytesStream(bytes));
    if (!music) return {};
    Mix_SetPostMix(takeBuffer, nullptr);
    Mix_HookMusicFinished(musicEnded);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    // Held so that no buffer is mixed between the start of the music and taking being set; it
    // would be dropped.
    SDL_LockAudio();
    bool playing = Mix_PlayMusic(music, 0) == 0;
    capture.taking = playing;
    SDL_UnlockAudio();
    while (playing) {
        SDL_LockAudio();
        playing = capture.taking;
        SDL_UnlockAudio();
        if (playing) SDL_Delay(1);
    }
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_FreeMusic(music);
    // The disk driver runs flat out while open.
    mixerClose();
    // Mix_HaltMusic can call the finished hook too, so ended alone does not prove a complete
    // piece.
    bool whole = capture.ended && !capture.full;
    return whole ? std::move(capture.samples) : std::vector<uint8_t>{};
}

}  // namespace vexo::decoding
