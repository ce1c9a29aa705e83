// The film's arithmetic: delays that add up to the real time, and frames
// reduced to 256 colours that keep few colours exactly and gradients close.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/film_picture.h"
#include "engine/film_timing.h"

namespace vexo::engine {
namespace {

TEST(FilmTiming, DelaysFollowTheRealTime) {
    // Frames 25 ms apart: hundredths alternate so that they add up to the time.
    uint64_t written = 0;
    std::vector<int> delays;
    for (uint32_t end = 25; end <= 150; end += 25) delays.push_back(filmDelay(end, written));
    EXPECT_EQ(delays, (std::vector<int>{3, 2, 3, 2, 3, 2}));
    EXPECT_EQ(written, 15u);
}

TEST(FilmTiming, NoDelayBelowTwoHundredthsAndNoneTooLong) {
    uint64_t written = 0;
    EXPECT_EQ(filmDelay(5, written), 2);  // ahead of the time now ...
    EXPECT_EQ(filmDelay(41, written), 2);  // ... and caught up later
    EXPECT_EQ(written, 4u);
    EXPECT_EQ(filmDelay(4000000000u, written), UINT16_MAX);
}

FilmPicture gradient(int32_t width, int32_t height) {
    FilmPicture picture{width, height, {}};
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            picture.rgb.push_back(static_cast<uint8_t>(x * 4));
            picture.rgb.push_back(static_cast<uint8_t>(y * 4));
            picture.rgb.push_back(static_cast<uint8_t>(255 - x * 2));
        }
    return picture;
}

TEST(FilmPicture, FewColoursStayExact) {
    FilmPicture picture = gradient(16, 16);  // 256 colours
    IndexedPicture indexed = indexColours(picture);
    ASSERT_EQ(indexed.palette.size(), 256u);
    for (std::size_t i = 0; i < indexed.indices.size(); ++i) {
        const auto& colour = indexed.palette[indexed.indices[i]];
        EXPECT_EQ(colour[0], picture.rgb[i * 3]);
        EXPECT_EQ(colour[1], picture.rgb[i * 3 + 1]);
        EXPECT_EQ(colour[2], picture.rgb[i * 3 + 2]);
    }
}

TEST(FilmPicture, GradientsStayClose) {
    FilmPicture picture = gradient(64, 64);  // 4096 colours
    IndexedPicture indexed = indexColours(picture);
    ASSERT_EQ(indexed.palette.size(), 256u);
    ASSERT_EQ(indexed.indices.size(), 64u * 64u);
    int worst = 0;
    for (std::size_t i = 0; i < indexed.indices.size(); ++i)
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(indexed.palette[indexed.indices[i]][c] - picture.rgb[i * 3 + c]));
    EXPECT_LE(worst, 16);
}

}  // namespace
}  // namespace vexo::engine
