/*
 * Checks a PCX header's sizes against each other, then measures the body without decoding it: by
 * plain length when unencoded, otherwise by walking the runs line by line.
 */
#include "decoding/pcx_body.h"

#include "decoding/header_fields.h"

namespace vexo::decoding {

namespace {

constexpr size_t headerBytes = 128;

}  // namespace

bool pcxBodyWhole(Bytes bytes) {
    if (bytes.size() < headerBytes) return false;
    // The bounds are inclusive: 0 to 639 is 640 pixels, needing 80 line bytes at 1 bit.
    int64_t width = littleEndian(bytes, 8, 2) - littleEndian(bytes, 4, 2) + 1;
    int64_t height = littleEndian(bytes, 10, 2) - littleEndian(bytes, 6, 2) + 1;
    int64_t bitsPerPixel = bytes[3], planes = bytes[65], lineBytes = littleEndian(bytes, 66, 2);
    if (width <= 0 || height <= 0 || bitsPerPixel == 0 || planes == 0 || lineBytes * 8 < width * bitsPerPixel) return false;
    int64_t planeLines = lineBytes * planes;
    size_t at = headerBytes;
    if (bytes[2] == 0) return static_cast<int64_t>(bytes.size() - at) >= planeLines * height;
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t filled = 0; filled < planeLines;) {
            if (at >= bytes.size()) return false;
            uint8_t code = bytes[at++];
            if ((code & 0xC0) != 0xC0) {
                ++filled;
                continue;
            }
            if (at >= bytes.size()) return false;
            ++at;
            // 0xC5 adds 5; what overshoots the line is dropped, as filled restarts at 0.
            filled += code & 0x3F;
        }
    }
    return true;
}

}  // namespace vexo::decoding
