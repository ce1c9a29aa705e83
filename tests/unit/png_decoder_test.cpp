// The PNG reader gives every PNG the pixels FreeImage's reader gives it (it
// was the PNG reader before): each colour type and depth, transparency
// tables, interlacing, a file gamma. The files are made by
// tests/fixtures/images/make-png-variants.py.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "decoding/image_backends.h"

namespace vexo::decoding {
namespace {

std::vector<uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Uint32 pixel(SDL_Surface* s, int x, int y) { return reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x]; }

TEST(PngDecoder, GivesFreeImagesPixelsForEveryKindOfPng) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VEXO_FIXTURES) / "images" / "png")) {
        std::vector<uint8_t> bytes = fileBytes(entry.path());
        DecodedPicture ours = decodeWithLibpng(bytes, {}), theirs = decodeWithFreeImage(bytes, entry.path().string(), {});
        std::string name = entry.path().filename().string();
        ASSERT_TRUE(ours.picture && theirs.picture) << name;
        ASSERT_EQ(ours.picture->w, theirs.picture->w) << name;
        ASSERT_EQ(ours.picture->h, theirs.picture->h) << name;
        for (int y = 0; y < ours.picture->h; ++y)
            for (int x = 0; x < ours.picture->w; ++x)
                ASSERT_EQ(pixel(ours.picture, x, y), pixel(theirs.picture, x, y)) << name << " at " << x << ", " << y;
        SDL_FreeSurface(ours.picture);
        SDL_FreeSurface(theirs.picture);
        ++files;
    }
    EXPECT_EQ(files, 15);
}

}  // namespace
}  // namespace vexo::decoding
