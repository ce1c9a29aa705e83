// The drawing primitives, read back through the runtime's own pixel queries.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "registry_rows.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

// The window and shape(), the lit pixels and their box:
// fixtures/scripts/primitives/shape_counter.lua.
std::string prelude() { return fixtureScript("primitives", "shape_counter"); }

// All rows run in one script, and shape() has to leave a clean screen for the next row, as the
// \"none\" after a lit dot shows. Coordinates are cut to whole numbers and then wrapped to 16
// bits: -65533.9 becomes -65533, and adding 65536 gives 3.
TEST(Primitives, ConversionsAndCorners) {
    struct Case {
        const char* name;
        // One or more Lua calls that print nothing themselves; shape() is appended to them and
        // gives the row its single line of output.
        const char* draw;
        // The number of lit pixels, then the top left and bottom right corners of their box, or
        // \"none\". For box(10, 10, 50, 40), 41 by 31 pixels, the outline has 2 * 41 + 2 * 29 =
        // 140 pixels and the filled form 41 * 31 = 1271.
        const char* shape;
    } cases[] = {
        {"numbers are truncated toward zero", "dot(2.9, 2.9)", "1 2,2-2,2"},
        {"dot(2.9, -2.9) plots (2, -2), off the screen", "dot(2.9, -2.9)", "none"},
        {"a negative number is truncated, then wraps", "dot(2.9, -65533.9)", "1 2,3-2,3"},
        {"40000 wraps to -25536", "line(0, 0, 40000, 0)", "1 0,0-0,0"},
        {"32767 does not wrap", "line(0, 0, 32767, 0)", "64 0,0-63,0"},
        {"fillrectangle passes x1 + w and y1 + h", "fillrectangle(10, 10, 5, 5)", "36 10,10-15,15"},
        {"rectangle outlines 6 by 6", "rectangle(10, 10, 5, 5)", "20 10,10-15,15"},
        {"rectangle of size 0 is one pixel", "rectangle(10, 10, 0, 0)", "1 10,10-10,10"},
        {"the sum wraps after it is formed", "fillrectangle(10, 10, 65536, 5)", "6 10,10-10,15"},
        {"integer arguments are truncated too", "fillrectangle(10.9, 10.9, 5.9, -0.9)", "6 10,10-15,10"},
        {"box corners in any order", "box(50, 40, 10, 10)", "140 10,10-50,40"},
        {"box", "box(10, 10, 50, 40)", "140 10,10-50,40"},
        {"fillbox", "fillbox(50, 40, 10, 10)", "1271 10,10-50,40"},
        {"circle", "circle(30, 20, 5)", "28 25,15-35,25"},
        {"fillcircle", "fillcircle(30, 20, 5)", "89 25,15-35,25"},
        {"line", "line(5, 5, 20, 5)", "16 5,5-20,5"},
        {"aaline", "aaline(5, 5, 20, 5)", "16 5,5-20,5"},
    };
    std::string script = prelude();
    for (const auto& c : cases) script += std::string(c.draw) + " print(shape())\n";
    RunResult r = runScript(script);
    // Stops here if the script broke off, since the lines after that point would all be missing.
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(r.out);
    for (const auto& c : cases) {
        std::string line;
        // A missing line ends the test instead of being compared as an empty one.
        ASSERT_TRUE(std::getline(lines, line)) << c.name;
        EXPECT_EQ(line, c.shape) << c.name;
    }
}

// The expected text holds one line for each check the fixture script prints, so a shape added
// there needs the count of 9 raised here.
TEST(Primitives, ShapesStayInTheirBounds) {
    // The shapes without an exact pixel count: some pixels lit, and only inside
    // the box the shape spans; an inner point lit for the filled forms only.
    RunResult r = runScript(prelude() + fixtureScript("primitives", "shapes_in_bounds"));
    std::string expected;
    for (int i = 0; i < 9; ++i) expected += "ok true\n";
    EXPECT_EQ(r.out, expected);
}

// The first two lines are compared exactly; the blended values are read as numbers, because the
// rounding of the blend may differ by a step or two. At alpha 128, red over black gives about 128.
// Over white, red stays 255 while green and blue fall to about 127.
TEST(Primitives, ColourAndAlpha) {
    RunResult r = runScript(prelude() + R"(
colour(255, 0, 0)
fillbox(0, 0, 9, 9)
print(screenred(5, 5), screengreen(5, 5), screenblue(5, 5))
colour(0, 255, 0)
print(screenred(5, 5), screengreen(5, 5))
cls()
colour(255, 0, 0)
alphachannel(128)
fillbox(0, 0, 9, 9)
dot(20, 20)
print(screenred(5, 5), screengreen(5, 5), screenred(20, 20))
backcolour(255, 255, 255)
cls()
fillcircle(30, 20, 5)
print(screenred(30, 20), screengreen(30, 20), screenblue(30, 20))
)");
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "255\t0\t0");
    std::getline(lines, line);
    EXPECT_EQ(line, "255\t0") << "a colour change does not touch drawn shapes";
    // Green starts at -1 because 0 is its expected value: a line that is missing would otherwise
    // pass.
    int red = 0, green = -1, dotRed = 0;
    lines >> red >> green >> dotRed;
    EXPECT_NEAR(red, 128, 2) << "red at half alpha over black";
    EXPECT_EQ(green, 0);
    EXPECT_NEAR(dotRed, 128, 2);
    int overRed = 0, overGreen = 0, overBlue = 0;
    lines >> overRed >> overGreen >> overBlue;
    EXPECT_EQ(overRed, 255) << "red at half alpha over white";
    EXPECT_NEAR(overGreen, 128, 2);
    EXPECT_NEAR(overBlue, 128, 2);
}

// The rectangle covers 2 to 5 both ways, so (5, 5) is red and (6, 6) is not. The same rectangle
// drawn after stopimagedraw lights 4 * 4 = 16 pixels on the screen. putimage then adds the image's
// 16 from the rectangle and 16 from the line, 48 in all, and image pixel (9, 15) lands at (29,
// 35).
TEST(Primitives, DrawIntoAnImageLeavesTheScreenAlone) {
    RunResult r = runScript(prelude() + R"(
function litOnScreen()
  local n = 0
  for y = 0, 47 do for x = 0, 63 do if lit(x, y) then n = n + 1 end end end
  return n
end
local img = createimage(16, 16)
startimagedraw(img)
colour(255, 0, 0)
fillrectangle(2, 2, 3, 3)
line(0, 15, 15, 15)
print(litOnScreen(), imagered(2, 2, img), imagered(5, 5, img), imagered(6, 6, img), imagered(9, 15, img))
stopimagedraw()
fillrectangle(2, 2, 3, 3)
print(litOnScreen(), screenred(5, 5))
putimage(20, 20, img)
print(litOnScreen(), screenred(22, 22), screenred(29, 35))
)");
    EXPECT_EQ(r.out,
              "0\t255\t255\t0\t255\n"
              "16\t255\n"
              "48\t255\t255\n");
}

// With nil as the target, each of the primitives must run without drawing and without ending the
// script. The count is taken after stopimagedraw, when the screen is the target again.
TEST(Primitives, NullDrawingTargetReceivesNothing) {
    RunResult r = runScript(prelude() + R"(
createimage(4, 4)
startimagedraw(nil)
dot(1, 1) line(0, 0, 9, 9) aaline(0, 0, 9, 9) circle(5, 5, 3) aacircle(5, 5, 3) fillcircle(5, 5, 3)
ellipse(5, 5, 3, 2) aaellipse(5, 5, 3, 2) fillellipse(5, 5, 3, 2) box(0, 0, 9, 9) fillbox(0, 0, 9, 9)
rectangle(0, 0, 9, 9) fillrectangle(0, 0, 9, 9) pie(5, 5, 4, 0, 90) fillpie(5, 5, 4, 0, 90)
triangle(0, 0, 9, 0, 0, 9) aatriangle(0, 0, 9, 0, 0, 9) filltriangle(0, 0, 9, 0, 0, 9)
stopimagedraw()
print(shape())
)");
    EXPECT_EQ(r.out, "none\n");
    EXPECT_EQ(r.status, 0);
}

// A call with a wrong count prints its usage line and returns nothing, so the print around it adds
// an empty line. For dot the expected text is \"Usage: dot (x,y)\", an empty line and \"none\".
TEST(Primitives, WrongCountsDrawNothing) {
    const char* const calls[] = {
        "dot(1, 1, 1)", "line(1, 1, 5)", "aaline(1, 1, 5)", "circle(10, 10)", "aacircle(10, 10)", "fillcircle(10, 10)",
        "ellipse(10, 10, 5)", "aaellipse(10, 10, 5)", "fillellipse(10, 10, 5)", "box(1, 1, 5)",
        "fillbox(1, 1, 5, 5, 5)", "rectangle(1, 1, 5)", "fillrectangle(1, 1, 5)", "pie(10, 10, 5, 0)",
        "fillpie(10, 10, 5, 0)", "triangle(1, 1, 5, 1, 1)", "aatriangle(1, 1, 5, 1, 1)", "filltriangle(1, 1, 5, 1, 1)"
    };
    std::string script = prelude(), expected;
    for (std::string call : calls) {
        script += "print(" + call + ") print(shape())\n";
        // The name is the part of the call before its bracket; usageLine throws if the registry
        // does not hold it.
        expected += usageLine(call.substr(0, call.find('('))) + "\nnone\n";
    }
    RunResult r = runScript(script);
    EXPECT_EQ(r.out, expected);
}

// The argument counts are right here, so the usage check cannot answer first. Each call gets a run
// of its own because the missing window ends the script, and a second call would never be reached.
TEST(Primitives, NeedTheWindow) {
    for (const char* call : {"dot(1, 1)", "line(1, 1, 5, 5)", "aaline(1, 1, 5, 5)", "circle(5, 5, 2)", "aacircle(5, 5, 2)",
                             "fillcircle(5, 5, 2)", "ellipse(5, 5, 2, 1)", "aaellipse(5, 5, 2, 1)", "fillellipse(5, 5, 2, 1)",
                             "box(1, 1, 5, 5)", "fillbox(1, 1, 5, 5)", "rectangle(1, 1, 5, 5)", "fillrectangle(1, 1, 5, 5)",
                             "pie(5, 5, 3, 0, 90)", "fillpie(5, 5, 3, 0, 90)", "triangle(1, 1, 5, 1, 1, 5)",
                             "aatriangle(1, 1, 5, 1, 1, 5)", "filltriangle(1, 1, 5, 1, 1, 5)"}) {
        RunResult r = runScript(std::string(call) + " print('not reached')");
        EXPECT_EQ(r.out, noWindow) << call;
        EXPECT_EQ(r.status, 0) << call;
    }
}

}  // namespace
}  // namespace vexo::test
