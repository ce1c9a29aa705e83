// Reads a GIF film back with giflib: each frame's size, delay and pixels.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vexo::test {

struct GifFrame {
    int width = 0, height = 0;
    int delay = -1;  // hundredths of a second, -1 without a control block
    std::vector<std::array<uint8_t, 3>> pixels;  // rows from the top

    std::array<uint8_t, 3> at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct GifFilm {
    std::string fault;  // empty when the file decoded
    int width = 0, height = 0;
    std::vector<GifFrame> frames;
};

GifFilm readGif(const std::filesystem::path& path);

}  // namespace vexo::test
