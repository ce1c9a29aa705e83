// Sound and music files decoded into samples in the mixer's format.
#pragma once

#include <cstdint>

#include "decoding/image_stream.h"
#include "decoding/picture.h"
#include "decoding/protocol.h"

namespace vexo::decoding {

// The bytes are of a kind SDL_mixer's whole-file loader reads (WAV, AIFF,
// VOC, Ogg Vorbis, FLAC); music of these kinds is never given to its
// streaming readers.
bool readByWholeFileLoader(Bytes bytes);

// Sounds, and music where SDL_mixer's whole-file loader reads it, become the
// samples that loader makes of them; other music the samples it plays (the
// runtime plays only those). Writes them into the memory and sets size;
// false when the file gives none.
bool decodeSamples(Bytes bytes, const Request& request, PictureMemory memory, int64_t& size);

}  // namespace vexo::decoding
