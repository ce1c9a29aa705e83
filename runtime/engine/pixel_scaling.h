// The nearest-pixel scale of a picture by a whole factor: each pixel becomes
// a factor x factor block. Plain memory, any whole number of bytes a pixel.
#pragma once

#include <cstdint>

namespace vexo::engine {

struct SourceRows {
    const uint8_t* pixels;
    int pitch;  // bytes from one row to the next
};

struct PixelRows {
    uint8_t* pixels;
    int pitch;
};

// Scales width x height pixels of bytesPerPixel (1 to 4) bytes from `from`
// into `to`, which has room for width * factor x height * factor of them.
void scalePixels(SourceRows from, int width, int height, int bytesPerPixel, PixelRows to, int factor);

}  // namespace vexo::engine
