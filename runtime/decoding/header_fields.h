// Integer fields of file headers, read from a file's bytes by offset.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decoding/image_stream.h"

namespace vexo::decoding {

// The size-byte little-endian field at offset at; the caller checks the length.
inline int64_t littleEndian(Bytes bytes, size_t at, int size) {
    int64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    return value;
}

inline int64_t bigEndian(Bytes bytes, size_t at, int size) {
    int64_t value = 0;
    for (int i = 0; i < size; ++i) value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    return value;
}

}  // namespace vexo::decoding
