// The surface sizes SDL 1.2 can hold: its row pitch is 16 bits wide, so a
// wider surface would get a pitch too short for its rows.
#pragma once

#include <cstdint>

namespace vexo::decoding {

inline bool surfaceSizeFits(int64_t width, int64_t height, int64_t bytesPerPixel) {
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0) return false;
    int64_t pitch = (width * bytesPerPixel + 3) & ~int64_t{3};
    return pitch <= 0xFFFF && height <= 0x7FFFFFFF / pitch;
}

}  // namespace vexo::decoding
