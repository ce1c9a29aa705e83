// Sprite animations: frames read back from the images spriteframe makes,
// frame numbers after redraws, and the animation error.
#include <gtest/gtest.h>

#include <string>

#include "expression_cases.h"
#include "registry_rows.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

// Runs short Lua scripts against the sprite animation functions and compares their printed output
// with exact text. Frame numbers count cells from 1 along the sheet, while animations themselves
// are numbered from 0. A redraw is what moves an animation on, so the scripts alternate redraw
// with framenumber or with pixels read back from drawn frames. The sheet fixture must run first,
// because the scripts use its sheet and its cell and frames helpers.
constexpr const char* noAnimation = "Error: No animation created.\n";

// The sheet and its helpers: fixtures/scripts/animation/sheet.lua.
std::string prelude() { return fixtureScript("animation", "sheet"); }

// The script is glued to the prelude, so it runs as one chunk and sees the sheet and helpers as
// globals.
RunResult runAnimation(const std::string& script) { return runScript(prelude() + script); }

// Two lines of four give 8 cells, so steps 9 and 10 show cells 1 and 2 again. The pixel at 47, 47
// is the lower right corner of an 8 by 8 frame put at 40, 40.
TEST(Animation, FramesRunThroughTheSheetInReadingOrder) {
    RunResult r = runAnimation(R"(
a = spriteanimation(sheet, 2, 4, 100, 1)
local seen = {}
for i = 1, 10 do
  local f = spriteframe(a)
  putimage(40, 40, f)
  seen[#seen + 1] = framenumber(a) .. ':' .. cell(a) .. ':' .. screenred(47, 47)
  print(imagewidth(f), imageheight(f))
  freeimage(f)
  redraw()
end
print(table.concat(seen, ' '))
)");
    // The script prints a size line in each of its ten steps and the joined list after the loop,
    // so the sizes come first.
    std::string sizes;
    for (int i = 0; i < 10; ++i) sizes += "8\t8\n";
    EXPECT_EQ(r.out, sizes + "1:20:20 2:40:40 3:60:60 4:80:80 5:100:100 6:120:120 7:140:140 8:160:160 1:20:20 2:40:40\n");
}

// A redraw adds the speed to a timer, and at 100 the frame moves once and the timer restarts at
// zero. Speed 33 moves on redraws 4 and 8; carrying over the 32 left from 132 would move it on
// redraw 7. Speed 250 still moves one step a redraw. A step past the end goes to the first cell:
// with step 3, 7 leads to 1, not to 2.
TEST(Animation, SpeedsAndDirections) {
    RunResult r = runAnimation(R"(
local cases = {{100, 1}, {50, 1}, {25, 1}, {33, 1}, {250, 1}, {100, -1}, {100, 3}, {100, 0}, {0, 1}, {-50, 1}}
local made = {}
for i, c in ipairs(cases) do made[i] = spriteanimation(sheet, 2, 4, c[1], c[2]) end
local start = {}
for i = 1, #made do start[i] = framenumber(made[i]) end
print(made[1], made[#made], table.concat(start, ' '))
local seen = {}
for n = 1, 9 do
  redraw()
  for i = 1, #made do seen[i] = (seen[i] and seen[i] .. ' ' or '') .. framenumber(made[i]) end
end
for i = 1, #made do print(seen[i]) end
)");
    EXPECT_EQ(r.out,
              "0\t9\t1 1 1 1 1 8 1 0 1 1\n"
              "2 3 4 5 6 7 8 1 2\n"
              "1 2 2 3 3 4 4 5 5\n"
              "1 1 1 2 2 2 2 3 3\n"
              "1 1 1 2 2 2 2 3 3\n"
              "2 3 4 5 6 7 8 1 2\n"
              "7 6 5 4 3 2 1 8 7\n"
              "4 7 1 4 7 1 4 7 1\n"
              "0 0 0 0 0 0 0 0 0\n"
              "1 1 1 1 1 1 1 1 1\n"
              "1 1 1 1 1 1 1 1 1\n");
}

// The timer reads 60 after the first redraw, so adding 40 reaches 100 and shows frame 2. Two more
// redraws leave it at 80, speed 0 holds it there, and 20 more reach frame 3.
TEST(Animation, SetanimationspeedKeepsTheTimer) {
    RunResult r = runAnimation(R"(
a = spriteanimation(sheet, 2, 4, 60, 1)
print(frames(a, 1))
setanimationspeed(a, 40)
print(frames(a, 3))
setanimationspeed(a, 0)
print(frames(a, 2))
setanimationspeed(a, 20)
print(frames(a, 1))
)");
    EXPECT_EQ(r.out, "1\n2 2 2\n2 2\n3\n");
}

// With step 0 the frame number stays 0, yet spriteframe gives the first cell, whose red is 20. Two
// calls return two separate images.
TEST(Animation, StillAnimationShowsTheFirstCellInNewImages) {
    RunResult r = runAnimation(R"(
a = spriteanimation(sheet, 2, 4, 100, 0)
redraw()
local f, g = spriteframe(a), spriteframe(a)
print(framenumber(a), imagered(0, 0, f), imagered(7, 7, g), f ~= g)
)");
    EXPECT_EQ(r.out, "0\t20\t20\ttrue\n");
}

// Step -1 starts at the last cell, 8, so one redraw gives 7. The number survives closewindow, and
// a redraw in the new window goes on to 6.
TEST(Animation, TheSheetIsACopyThatOutlivesTheWindow) {
    RunResult r = runAnimation(R"(
a = spriteanimation(sheet, 2, 4, 100, -1)
freeimage(sheet)
redraw()
print(framenumber(a), cell(a))
closewindow()
print(framenumber(a))
openwindow(16, 16, 32, '')
redraw()
print(framenumber(a), cell(a))
)");
    EXPECT_EQ(r.out, "7\t140\n7\n6\t120\n");
}

// The list holds width, height, cells across and cells down. 10 / 4 = 2.5 becomes 2 but 14 / 4 =
// 3.5 becomes 4, and 11 / 4 = 2.75 becomes 3.
TEST(Animation, FrameSizesRoundHalvesToEven) {
    RunResult r = runAnimation(R"(
for _, c in ipairs({{10, 6, 4, 4}, {14, 6, 4, 4}, {11, 5, 4, 2}}) do
  local img = createimage(c[1], c[2])
  local f = spriteframe(spriteanimation(img, c[4], c[3], 100, 1))
  io.write(imagewidth(f), 'x', imageheight(f), ' ')
end
print()
)");
    EXPECT_EQ(r.out, "2x2 4x2 3x2 \n");
}

// Key-coloured pixels of the sheet stay transparent in its frames.
TEST(Animation, FramesKeepTheSheetsTransparentPixels) {
    // A grid of one line and two cells brings the second redraw back to cell 1. The last frame
    // then shows the key colour itself at the pixel that let the background through before.
    RunResult r = runScript("picture = '" + (fixtures / "images" / "picture.png").string() + "'\n" + R"(
openwindow(64, 64, 32, '')
backcolour(10, 20, 30)
cls()
a = spriteanimation(loadimage(picture), 1, 2, 100, 1)
f = spriteframe(a)
putimage(0, 0, f)
print(screenred(2, 2) .. ',' .. screengreen(2, 2) .. ',' .. screenblue(2, 2), screenred(2, 8))
redraw()
g = spriteframe(a)
putimage(20, 0, g)
print(screenred(22, 2), screenblue(22, 8))
nocolourkey()
redraw()
h = spriteframe(a)
print(imagered(2, 2, h) .. ',' .. imagegreen(2, 2, h) .. ',' .. imageblue(2, 2, h))
)");
    EXPECT_EQ(r.out, "10,20,30\t0\n255\t255\n255,0,255\n");
}

TEST(Animation, RefusedAnimationsAndUnknownNumbers) {
    // 65536 times 32768 is 2147483648, one more than a signed 32-bit int holds. Refused grids use
    // up no number, so the next animation is still 0.
    expectScripts({
        {"spriteframe before any animation", "spriteframe(0) print('not reached')", noAnimation},
        {"framenumber past the last", "spriteanimation(sheet, 2, 4, 100, 1) framenumber(1) print('not reached')", noAnimation},
        {"setanimationspeed of -1", "spriteanimation(sheet, 2, 4, 100, 1) setanimationspeed(-1, 5) print('not reached')", noAnimation},
        {"the error closes the window", "framenumber(0)", noAnimation},
        {"null image", "print(spriteanimation(nil, 2, 4, 100, 1)) framenumber(-1)", std::string("-1\n") + noAnimation},
        {"grids without cells or too many",
         "print(spriteanimation(sheet, 0, 4, 100, 1), spriteanimation(sheet, 2, -1, 100, 1), spriteanimation(sheet, 65536, 32768, 100, 1))"
         " print(spriteanimation(sheet, 2, 4, 100, 1))",
         "-1\t-1\t-1\n0\n"},
        {"one cell larger than the sheet", "a = spriteanimation(sheet, 1, 64, 100, 1) print(a, spriteframe(a) ~= nil, frames(a, 2))",
         "0\ttrue\t2 3\n"},
        {"spriteframe needs the window", "a = spriteanimation(sheet, 2, 4, 100, 1) closewindow() spriteframe(a) print('not reached')", noWindow},
    }, prelude());
}

TEST(Animation, NeedsTheWindowAndChecksArgumentCounts) {
    // A wrong argument count prints the usage line and the script goes on. The printed call
    // returns no value, so print adds an empty line. With the right count the missing window is
    // reported, even though the image is nil.
    RunResult r = runScript(R"(
spriteanimation(1, 2, 3, 4)
spriteframe()
framenumber(1, 2)
setanimationspeed(1)
print(spriteanimation(1, 2, 3, 4))
spriteanimation(nil, 1, 1, 100, 1)
print('not reached')
)");
    EXPECT_EQ(r.out,
              usageLine("spriteanimation") +
              usageLine("spriteframe") +
              usageLine("framenumber") +
              usageLine("setanimationspeed") +
              usageLine("spriteanimation") + "\n" +
                  std::string(noWindow));
    EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace vexo::test
