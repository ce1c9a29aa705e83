// Pixel queries and collision tests through the script functions.
#include <gtest/gtest.h>

#include <string>

#include "vexo_runner.h"

namespace vexo::test {
namespace {

// Runs all cases in one script without openwindow, so a function that needed a window would fail
// here. Many cases sit on a limit: two circles of radius 5 touch at distance 10 and miss at 11,
// until a last argument of 5 widens the reach to 15. The far circles would show 32-bit overflow:
// 65536 squared is 2^32, which wraps to 0 and would look like a hit.
TEST(Collisions, GeometricTestsWithoutAWindow) {
    struct Case {
        // Script source, so an argument can also be a string: '10' is converted, and the boxes
        // touch as they do with 10.
        const char* call;
        const char* result;
    } cases[] = {
        {"boxcoll(0, 0, 10, 10, 10, 0, 10, 10)", "true"},
        {"boxcoll(0, 0, 10, 10, 11, 0, 10, 10)", "false"},
        {"boxcoll(0, 0, 10.9, 10, 11, 0, 10, 10)", "false"},  // numbers are truncated
        {"boxcoll(0, 0, 10, 10, '10', 0, 10, 10)", "true"},
        {"circlecoll(0, 0, 5, 10, 0, 5, 0)", "true"},
        {"circlecoll(0, 0, 5, 11, 0, 5, 0)", "false"},
        {"circlecoll(0, 0, 5, 11, 0, 5, 5)", "true"},
        {"circlecoll(0, 0, 1, 65536, 0, 1, 0)", "false"},      // far apart
        {"circlecoll(0, 0, 1, 100000, 100000, 1, 0)", "false"},
        {"sidecoll(20, 0, 10, 10, -5, 0, 0, 0, 18, 10)", "left"},
        {"sidecoll(20, 0, 10, 10, -1, 0, 0, 0, 18, 10)", "none"},
        {"sidecoll(0, 0, 10, 10, 0, 0, 5, 5, 1, 1)", "none"},
        {"sidecoll(0, 20, 10, 10, 0, -5, 0, 0, 10, 18)", "top"},
        {"sidecoll(0, 0, 10, 10, 5, 0, 12, 0, 10, 10)", "right"},
        {"sidecoll(0, 0, 10, 10, 0, 5, 0, 12, 10, 10)", "bottom"},
        {"insidetriangle(0, 0, -5, -5, 5, -5, 0, 5)", "true"},
        {"insidetriangle(0, -5, -5, -5, 5, -5, 0, 5)", "false"},
        {"insidetriangle(50000, 10, 0, 0, 100000, 0, 50000, 100000)", "true"},
        {"insidetriangle(50000, -10, 0, 0, 100000, 0, 50000, 100000)", "false"},
        {"insiderectangle(0, 0, 0, 0, 10, 10)", "false"},
        {"insiderectangle(5, 5, 10, 10, 0, 0)", "false"},
        {"insiderectangle(5, 5, 0, 0, 10, 10)", "true"},
        {"insidecircle(3, 4, 0, 0, 6)", "true"},
        {"insidecircle(3, 4, 0, 0, 4)", "false"},
    };
    std::string script, expected;
    for (const auto& c : cases) {
        script += std::string("print(") + c.call + ")\n";
        expected += std::string(c.result) + "\n";
    }
    RunResult r = runScript(script);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.status, 0);
}

// Alpha tells black from absent: a cleared pixel inside the window reads 0 with alpha 255, while
// outside it alpha is 0 too. In a 64x48 window, x = 64 and y = 48 are the first coordinates
// outside.
TEST(Collisions, ScreenPixelQueries) {
    RunResult r = runScript(R"(
openwindow(64, 48, 32, '')
cls()
colour(200, 100, 50)
dot(3, 4)
print(screenred(3, 4), screengreen(3, 4), screenblue(3, 4), screenalpha(3, 4))
print(screenred(3.9, 4.9), screenred(4, 4), screenalpha(4, 4))
print(screenred(-1, 0), screenalpha(-1, 0), screenalpha(64, 0), screengreen(0, 48), screenblue(100000, -100000))
)");
    EXPECT_EQ(r.out,
              "200\t100\t50\t255\n"
              "200\t0\t255\n"
              "0\t0\t0\t0\t0\n");
}

TEST(Collisions, ImageTests) {
    RunResult r = runScript(fixtureScript("collisions", "images"));
    EXPECT_EQ(r.out, fixtureOutput("collisions", "images"));
}

// Nil, a number and a string in place of an image all read as 0. For roundcoll the offset (3, 4)
// is a distance of 5, so a last argument of 5 still hits and 4 misses.
TEST(Collisions, NullImagesReadAsEmpty) {
    RunResult r = runScript(R"(
openwindow(64, 48, 32, '')
print(imagered(0, 0, nil), imagegreen(0, 0, 5), imageblue(0, 0, 'x'), imagealpha(0, 0, nil))
print(imagecoll(nil, 0, 0, nil, 0, 0), imagecoll(nil, 0, 0, nil, 1, 0))
print(pixelcoll(nil, 0, 0, nil, 0, 0, 1), pixelcoll(nil, 0, 0, nil, 0, 0, 0))
print(roundcoll(nil, 0, 0, nil, 0, 0, 0), roundcoll(nil, 0, 0, nil, 3, 4, 5), roundcoll(nil, 0, 0, nil, 3, 4, 4))
)");
    EXPECT_EQ(r.out,
              "0\t0\t0\t0\n"
              "true\tfalse\n"
              "false\tfalse\n"
              "true\ttrue\tfalse\n");
}

TEST(Collisions, WindowNeededOnlyForPixelsAndImages) {
    for (const char* call : {"screenred(0, 0)", "screengreen(0, 0)", "screenblue(0, 0)", "screenalpha(0, 0)",
                             "imagered(0, 0, nil)", "imagegreen(0, 0, nil)", "imageblue(0, 0, nil)",
                             "imagealpha(0, 0, nil)", "imagecoll(nil, 0, 0, nil, 0, 0)",
                             "pixelcoll(nil, 0, 0, nil, 0, 0, 1)", "roundcoll(nil, 0, 0, nil, 0, 0, 0)"}) {
        // Each call needs its own run because a refused call ends the script. The exact comparison
        // with noWindow shows that the second print did not run; the exit status is 0 all the
        // same.
        RunResult r = runScript(std::string("print(") + call + ") print('not reached')");
        EXPECT_EQ(r.out, noWindow) << call;
        EXPECT_EQ(r.status, 0) << call;
    }
}

}  // namespace
}  // namespace vexo::test
