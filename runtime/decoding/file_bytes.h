// The bytes of the file a request names, read whole from its descriptor.
#pragma once

#include <cstdint>

#include "decoding/image_stream.h"

namespace vexo::decoding {

// Reads fileBytes bytes (the size the runtime found, at most maxFileBytes)
// in one call into a buffer kept for the next file; bytes views them until
// the next call. False when the size is out of range or the file holds fewer.
bool readWholeFile(int file, int64_t fileBytes, Bytes& bytes);

}  // namespace vexo::decoding
