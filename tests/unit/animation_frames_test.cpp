// The arithmetic of sprite animations: frame sizes, stepping and cells.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation_frames.h"

namespace vexo::engine {
namespace {

// Exact halves go to the even neighbour: 10/4 = 2.5 gives 2, but 14/4 = 3.5 gives 4. Other values
// round to the nearest, so 3/8 gives 0.
TEST(AnimationFrames, FrameExtentRoundsHalvesToEven) {
    struct Case {
        int32_t sheet, parts, extent;
    } cases[] = {{32, 4, 8}, {10, 4, 2}, {14, 4, 4}, {11, 4, 3}, {9, 4, 2}, {3, 2, 2}, {5, 2, 2}, {3, 8, 0}};
    for (const auto& c : cases) EXPECT_EQ(frameExtent(c.sheet, c.parts), c.extent) << c.sheet << "/" << c.parts;
}

// Both counts must be positive and their product must fit a signed 32-bit integer: 46340 * 46341 =
// 2147441940 fits, while 65536 * 32768 = 2147483648 is one too many.
TEST(AnimationFrames, GridsThatCanBeNumbered) {
    EXPECT_TRUE(validFrameGrid(2, 4));
    EXPECT_TRUE(validFrameGrid(46340, 46341));
    EXPECT_TRUE(validFrameGrid(1, INT32_MAX));
    EXPECT_FALSE(validFrameGrid(0, 4));
    EXPECT_FALSE(validFrameGrid(2, -1));
    EXPECT_FALSE(validFrameGrid(65536, 32768));
    EXPECT_FALSE(validFrameGrid(2, INT32_MAX));
}

TEST(AnimationFrames, StartFrame) {
    EXPECT_EQ(startFrame(8, 1), 1);
    EXPECT_EQ(startFrame(8, 5), 1);
    EXPECT_EQ(startFrame(8, -1), 8);
    EXPECT_EQ(startFrame(8, 0), 0);
}

// The frame after each of the redraws, from the start frame.
std::string framesAfterRedraws(int32_t speed, int32_t direction, int32_t frames, int redraws) {
    // stepAnimation updates the timer and the frame in place, so both must live across the
    // redraws. The start frame itself isn't listed.
    double timer = 0.0;
    int32_t frame = startFrame(frames, direction);
    std::string seen;
    for (int i = 0; i < redraws; ++i) {
        stepAnimation(timer, frame, speed, direction, frames);
        seen += (i ? " " : "") + std::to_string(frame);
    }
    return seen;
}

// Speed is a percentage of a frame per redraw: at 50 the timer is full on every second call. A
// full timer moves one step and starts again from zero, so 250 is no faster than 100. Leaving the
// range restarts at the first or last frame, whatever the overshoot: with direction -3, 2 goes to
// -1 and then 8. The INT32_MAX row checks that 1 + 2147483647 counts as past the end and doesn't
// wrap.
TEST(AnimationFrames, StepsBySpeedAndDirection) {
    struct Case {
        int32_t speed, direction, frames;
        int redraws;
        const char* seen;
    } cases[] = {
        {100, 1, 8, 10, "2 3 4 5 6 7 8 1 2 3"},
        {50, 1, 8, 6, "1 2 2 3 3 4"},
        {25, 1, 8, 8, "1 1 1 2 2 2 2 3"},
        {33, 1, 8, 8, "1 1 1 2 2 2 2 3"},  // 0.99 is not a full timer
        {250, 1, 8, 3, "2 3 4"},           // the excess is dropped
        {100, -1, 8, 9, "7 6 5 4 3 2 1 8 7"},
        {100, 3, 8, 5, "4 7 1 4 7"},  // 10 restarts at 1, not 2
        {100, -3, 8, 4, "5 2 8 5"},
        {100, 0, 8, 3, "0 0 0"},
        {0, 1, 8, 3, "1 1 1"},
        {-50, 1, 8, 3, "1 1 1"},
        {100, INT32_MAX, INT32_MAX, 2, "1 1"},
        {100, INT32_MIN, INT32_MAX, 2, "2147483647 2147483647"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(framesAfterRedraws(c.speed, c.direction, c.frames, c.redraws), c.seen)
            << "speed " << c.speed << ", direction " << c.direction;
}

TEST(AnimationFrames, CellsRunAlongALineThenDown) {
    struct Case {
        int32_t frame, column, line;
    } cases[] = {{1, 0, 0}, {4, 3, 0}, {5, 0, 1}, {8, 3, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        FrameCell cell = frameCell(c.frame, 2, 4);
        EXPECT_EQ(cell.column, c.column) << c.frame;
        EXPECT_EQ(cell.line, c.line) << c.frame;
    }
}

}  // namespace
}  // namespace vexo::engine
