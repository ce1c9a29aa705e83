// The memory the helper's results go into: the memfd the runtime made at the
// helper's start (at helperResult), mapped once for the helper's life.
#pragma once

#include <cstdint>

#include "decoding/picture.h"

namespace vexo::decoding {

// The memfd mapped whole; empty when it cannot be.
PictureMemory mapResultMemory();

// Copies samples into the result memory; false when they are none or do not fit.
bool writeSamples(PictureMemory memory, const uint8_t* samples, int64_t size);

}  // namespace vexo::decoding
