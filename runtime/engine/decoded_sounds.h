// Sounds and music decoded by the decoding helper (decoding_helper.h) into
// samples in the mixer's format, played from memory by SDL_mixer.
#pragma once

#include <SDL/SDL_mixer.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/resume_point.h"

namespace vexo::engine {

// The sound in the file as a chunk, or nullptr when it cannot be decoded or
// the audio device is not open.
Mix_Chunk* decodedSound(const std::string& path);

// The music in the file, or nullptr when it cannot be decoded or the audio
// device is not open. It streams from a WAV image in memory that this
// runtime made of the helper's samples, so what SDL_mixer's audio thread
// decodes while the music plays is never the file itself: a damaged file
// fails in the helper, before any of it reaches the audio thread.
Mix_Music* decodedMusic(const std::string& path);

// Plays decoded music as though playmusic(music, _, loop) had started it `ms`
// milliseconds ago: from the point reached, with the plays left; nothing
// when it would have ended by now. Later plays of a loop start from the top.
void playDecodedMusicFrom(Mix_Music* music, int32_t loop, uint64_t ms);

// The open device's layout for `lengthBytes` of its samples, as resumePoint
// takes it; none while the device is closed.
std::optional<SamplesFormat> deviceSamples(uint64_t lengthBytes);

// Frees decoded music (halted first by SDL_mixer when it plays).
void freeDecodedMusic(Mix_Music* music);

}  // namespace vexo::engine
