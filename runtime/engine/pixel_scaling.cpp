/*
 * Enlarges a picture row by row: a source row is widened once, then copied for the remaining rows
 * of its blocks. The row function is chosen once per picture, by pixel size and factor, so the
 * loops over pixels don't repeat that choice.
 */
#include "engine/pixel_scaling.h"

#include <cstring>

namespace vexo::engine {

namespace {

// Made of bytes alone, so it has no padding and stepping a pointer moves exactly three bytes.
struct Triple {
    uint8_t bytes[3];
};

// One source row as one row of the scaled picture, each pixel repeated.
template <class Pixel, int Factor>
void widenRow(const uint8_t* from, int width, uint8_t* to, int factor) {
    // A Factor of 0 marks the general loop, which takes the run-time argument instead.
    const int repeat = Factor > 0 ? Factor : factor;
    const Pixel* source = reinterpret_cast<const Pixel*>(from);
    Pixel* target = reinterpret_cast<Pixel*>(to);
    for (int x = 0; x < width; ++x) {
        const Pixel pixel = source[x];
        for (int k = 0; k < repeat; ++k) *target++ = pixel;
    }
}

using RowWidener = void (*)(const uint8_t*, int, uint8_t*, int);

// The common factors get loops the compiler unrolls.
template <class Pixel>
RowWidener widenerFor(int factor) {
    switch (factor) {
        case 2: return widenRow<Pixel, 2>;
        case 3: return widenRow<Pixel, 3>;
        case 4: return widenRow<Pixel, 4>;
        default: return widenRow<Pixel, 0>;
    }
}

RowWidener widenerFor(int bytesPerPixel, int factor) {
    switch (bytesPerPixel) {
        case 1: return widenerFor<uint8_t>(factor);
        case 2: return widenerFor<uint16_t>(factor);
        case 3: return widenerFor<Triple>(factor);
        default: return widenerFor<uint32_t>(factor);
    }
}

}  // namespace

void scalePixels(SourceRows from, int width, int height, int bytesPerPixel, PixelRows to, int factor) {
    // Sizes outside 1 to 4 must stop here, since widenerFor would treat them as four-byte pixels.
    if (width <= 0 || height <= 0 || factor < 1 || bytesPerPixel < 1 || bytesPerPixel > 4) return;
    const RowWidener widen = widenerFor(bytesPerPixel, factor);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * factor * bytesPerPixel;
    for (int y = 0; y < height; ++y) {
        // With factor 3, source row 2 starts at target row 6 and its copies fill rows 7 and 8.
        uint8_t* first = to.pixels + static_cast<std::ptrdiff_t>(y) * factor * to.pitch;
        widen(from.pixels + static_cast<std::ptrdiff_t>(y) * from.pitch, width, first, factor);
        for (int k = 1; k < factor; ++k) std::memcpy(first + static_cast<std::ptrdiff_t>(k) * to.pitch, first, rowBytes);
    }
}

}  // namespace vexo::engine
