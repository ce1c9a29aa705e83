// One captured frame as a film holds it: plain RGB pixels, and the same
// picture reduced to at most 256 colours for a GIF frame, or written as PNG.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vexo::engine {

struct FilmPicture {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows from the top, three bytes a pixel
};

struct IndexedPicture {
    std::vector<uint8_t> indices;                    // one a pixel, rows from the top
    std::vector<std::array<uint8_t, 3>> palette;     // 1 to 256 colours
};

// A picture of at most 256 colours keeps them exactly; one of more gets a
// palette of 256 made for it (Wu's quantizer, from FreeImage opened for it;
// giflib's coarser median cut without FreeImage), so gradients stay smooth.
IndexedPicture indexColours(const FilmPicture& picture);

// Writes the picture as a PNG file; false when it could not be written.
bool writePng(const FilmPicture& picture, const std::string& path);

}  // namespace vexo::engine
