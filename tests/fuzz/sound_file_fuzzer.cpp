// The sound and music readers the decoding helper runs (SDL_mixer, on the
// dummy audio driver at the runtime's 22050 Hz, 16 bits, stereo) on any file
// contents: the whole-file loader for everything, the streaming music
// readers for what that loader does not read, as the helper does.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "decoding/sound_decoder.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FUZZ_REQUIRE(SDL_Init(SDL_INIT_AUDIO) == 0);
    FUZZ_REQUIRE(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 2048) == 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (Mix_Chunk* sound = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1)) {
        Mix_PlayChannelTimed(-1, sound, 0, 1);
        Mix_HaltChannel(-1);
        Mix_FreeChunk(sound);
        return 0;
    }
    if (vexo::decoding::readByWholeFileLoader({data, size})) return 0;
    // Music reads its source while it plays, so the source outlives it.
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (Mix_Music* music = Mix_LoadMUS_RW(source)) {
        Mix_PlayMusic(music, 0);
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
    SDL_FreeRW(source);
    return 0;
}
