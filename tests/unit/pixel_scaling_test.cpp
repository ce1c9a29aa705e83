// The nearest-pixel scale against the definition (every target pixel is the
// source pixel at its position divided by the factor), and the factor
// arithmetic of VEXO_SCALE.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/pixel_scaling.h"
#include "engine/scale_factor.h"

namespace vexo::engine {
namespace {

TEST(PixelScaling, EveryTargetPixelIsTheSourcePixelItCoversAtEveryDepthAndFactor) {
    const int width = 7, height = 5;
    for (int bytes = 1; bytes <= 4; ++bytes) {
        // Rounds the row up to a multiple of four, then adds four more bytes: 7 pixels of 3 bytes
        // are 21, rounded to 24, so the pitch is 28. Code that took rows to be packed without gaps
        // would read the wrong pixels.
        const int fromPitch = (width * bytes + 3) / 4 * 4 + 4;  // rows with a gap after them
        std::vector<uint8_t> from(static_cast<std::size_t>(fromPitch) * height);
        // An odd multiplier gives 256 different bytes before repeating, and the largest source has
        // 32 * 5 = 160, so a byte fetched from any wrong place shows up.
        for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<uint8_t>(i * 37 + 11);
        for (int factor = 1; factor <= 8; ++factor) {
            const int toPitch = (width * factor * bytes + 3) / 4 * 4 + 8;
            // The fill value marks bytes not yet written, so the gap check below can tell whether
            // the scaler wrote past the end of a row.
            std::vector<uint8_t> to(static_cast<std::size_t>(toPitch) * height * factor, 0xEE);
            scalePixels({from.data(), fromPitch}, width, height, bytes, {to.data(), toPitch}, factor);
            for (int y = 0; y < height * factor; ++y) {
                for (int x = 0; x < width * factor; ++x)
                    for (int b = 0; b < bytes; ++b)
                        ASSERT_EQ(to[y * toPitch + x * bytes + b], from[(y / factor) * fromPitch + (x / factor) * bytes + b])
                            << bytes << " bytes, factor " << factor << " at " << x << "," << y;
                for (int gap = width * factor * bytes; gap < toPitch; ++gap) ASSERT_EQ(to[y * toPitch + gap], 0xEE);
            }
        }
    }
}

TEST(ScaleFactor, TheSettingIsAFactorFromOneToEightOrAuto) {
    EXPECT_EQ(scaleSettingFrom("1"), 1);
    EXPECT_EQ(scaleSettingFrom("8"), 8);
    EXPECT_EQ(scaleSettingFrom("auto"), autoScale);
    // The text must match exactly: a leading zero, a decimal point or a capital letter is refused,
    // as are numbers outside the range.
    for (const char* refused : {"0", "9", "-1", "big", "", "10", "03", "2.0", "Auto"})
        EXPECT_EQ(scaleSettingFrom(refused), std::nullopt) << refused;
}

TEST(ScaleFactor, TheLargestFactorThatFits) {
    struct Case {
        int gameWidth, gameHeight, areaWidth, areaHeight, factor;
    };
    // The tighter side decides: 1264 / 320 is just under 4, so the first case gives 3 although the
    // height has room for 4. The 3840x2160 area would hold 18 but stops at 8, and an area too
    // small or a size of zero still gives 1.
    for (const Case& c : {Case{320, 240, 1264, 976, 3}, Case{320, 240, 1280, 960, 4}, Case{640, 480, 1904, 1032, 2},
                          Case{160, 120, 3840, 2160, 8}, Case{640, 480, 320, 240, 1}, Case{320, 240, 0, 0, 1},
                          Case{0, 240, 1280, 1024, 1}})
        EXPECT_EQ(largestFittingScale(c.gameWidth, c.gameHeight, c.areaWidth, c.areaHeight), c.factor)
            << c.gameWidth << "x" << c.gameHeight << " in " << c.areaWidth << "x" << c.areaHeight;
}

TEST(ScaleFactor, AFullScreenIsCentred) {
    ScreenPlacement p = centredPlacement(320, 240, 1280, 1024);
    EXPECT_EQ(p.factor, 4);
    EXPECT_EQ(p.left, 0);
    // The height fits 4 times, 240 * 4 = 960, and half of the 64 lines left over goes above the
    // game.
    EXPECT_EQ(p.top, 32);
    p = centredPlacement(640, 480, 1920, 1080);
    EXPECT_EQ(p.factor, 2);
    EXPECT_EQ(p.left, 320);
    EXPECT_EQ(p.top, 60);
}

TEST(ScaleFactor, WindowPositionsRoundDownToGamePositions) {
    EXPECT_EQ(gamePosition(300, 0, 3), 100);
    EXPECT_EQ(gamePosition(302, 0, 3), 100);
    EXPECT_EQ(gamePosition(303, 0, 3), 101);
    // (31 - 32) / 4 must round down to -1. Plain integer division gives 0, which would count a
    // point in the border as the game's first row.
    EXPECT_EQ(gamePosition(31, 32, 4), -1);  // a border above the game
    EXPECT_EQ(gamePosition(28, 32, 4), -1);
    EXPECT_EQ(gamePosition(27, 32, 4), -2);
    EXPECT_EQ(gamePosition(32, 32, 4), 0);
}

}  // namespace
}  // namespace vexo::engine
