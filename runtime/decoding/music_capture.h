// Music that only SDL_mixer's music players read (modules, MP3, MIDI),
// turned into samples by playing it.
#pragma once

#include <cstdint>
#include <vector>

#include "decoding/image_stream.h"
#include "decoding/protocol.h"

namespace vexo::decoding {

// Plays the music through SDL's disk driver into /dev/null with no delay
// between buffers, taking every buffer as it leaves the mixer; the samples
// of the whole piece in the request's format, or none when it cannot be
// played to its end within maxSampleBytes.
std::vector<uint8_t> playedMusic(Bytes bytes, const Request& request);

}  // namespace vexo::decoding
