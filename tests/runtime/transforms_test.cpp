// Image transforms: sizes, where pixels land, and the colour key of results.
#include <gtest/gtest.h>

#include <string>

#include "registry_rows.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

// picture: 16x12, magenta top left, red top right, green bottom left, blue
// bottom right. spot: 16x16 black with one red pixel at (1, 0).
std::string prelude() {
    // The fixture path is pasted into a single-quoted Lua string. backcolour and cls need an open
    // window, so this text can only run after openwindow. The helpers differ in what they read:
    // irgb reads an image, rgb reads the screen. redAt scans row by row and gives the first pixel
    // whose red is above 128, or 'none'.
    return "picture = loadimage('" + (fixtures / "images" / "picture.png").string() + "')\n" + R"(
backcolour(10, 20, 30)
cls()
function size(i) return imagewidth(i) .. 'x' .. imageheight(i) end
function irgb(x, y, i) return imagered(x, y, i) .. ',' .. imagegreen(x, y, i) .. ',' .. imageblue(x, y, i) end
function rgb(x, y) return screenred(x, y) .. ',' .. screengreen(x, y) .. ',' .. screenblue(x, y) end
function redAt(i)
  for y = 0, imageheight(i) - 1 do for x = 0, imagewidth(i) - 1 do
    if imagered(x, y, i) > 128 then return x .. ',' .. y end
  end end
  return 'none'
end
spot = createimage(16, 16)
startimagedraw(spot)
colour(255, 0, 0)
dot(1, 0)
stopimagedraw()
)";
}

// openwindow has to come before the prelude, or the script would end at backcolour with the
// missing-window error.
RunResult runTransforms(const std::string& script) {
    return runScript("openwindow(64, 64, 32, '')\n" + prelude() + script);
}

// Scales apply to width and height separately: 16 * 1.5 = 24 and 12 * 0.5 = 6. A factor of 100000
// would need a width of 1600000; the result then measures 0x0 and the script goes on. Turning by 0
// at scale 1 still gives a new image, with the red and green quarters where they were.
TEST(Transforms, SizesOfResults) {
    RunResult r = runTransforms(R"(
print(size(zoomimage(picture, 2, 2)), size(aazoomimage(picture, 2, 2)), size(zoomimage(picture, 1.5, 0.5)))
print(size(fliphorizontal(picture)), size(aafliphorizontal(picture)), size(flipvertical(picture)), size(aaflipvertical(picture)))
print(size(flipvertical(spot)), size(rotateimage(picture, 0, 1)), size(zoomimage(picture, 100000, 1)))
same = rotateimage(picture, 0, 1)
print(same ~= picture, irgb(12, 2, same), irgb(2, 9, same))
)");
    EXPECT_EQ(r.out, "32x24\t32x24\t24x6\n16x12\t16x12\t16x12\t16x12\n16x16\t16x12\t0x0\ntrue\t255,0,0\t0,255,0\n");
}

// A flip maps x to width - 1 - x, or y to height - 1 - y: the dot at (1, 0) in the 16x16 spot goes
// to (14, 0) or (1, 15). In the 12 rows of picture, (7, 6) comes from (7, 5), magenta, and (8, 5)
// from (8, 6), blue, which checks the middle rows too. The last reads of spot and picture show
// that the sources stay as they were.
TEST(Transforms, FlipsMoveEveryPixel) {
    RunResult r = runTransforms(R"(
print(redAt(fliphorizontal(spot)), redAt(aafliphorizontal(spot)), redAt(zoomimage(spot, -1, 1)))
print(redAt(flipvertical(spot)), redAt(aaflipvertical(spot)), redAt(spot))
putimage(0, 0, picture)
down = flipvertical(picture)
print(irgb(0, 0, down), irgb(15, 0, down), irgb(0, 11, down), irgb(15, 11, down), irgb(7, 6, down), irgb(8, 5, down))
across = fliphorizontal(picture)
print(irgb(0, 0, across), irgb(15, 0, across), irgb(0, 11, across), irgb(15, 11, across))
print(irgb(0, 0, picture))
)");
    EXPECT_EQ(r.out,
              "14,0\t14,0\t14,0\n"
              "1,15\t1,15\t1,0\n"
              "0,255,0\t0,0,255\t255,0,255\t255,0,0\t255,0,255\t0,0,255\n"
              "255,0,0\t255,0,255\t0,0,255\t0,255,0\n"
              "255,0,255\n");
}

// With magenta as the key, the flipped magenta quarter lets the background 10,20,30 through, at
// (12, 2) and, for the copy put at x = 20, at (22, 9). Results made after nocolourkey show their
// magenta. With black as the key, only the red dot of spot is drawn.
TEST(Transforms, ResultsGetTheEnginesKey) {
    RunResult r = runTransforms(R"(
putimage(0, 0, fliphorizontal(picture))
putimage(20, 0, flipvertical(picture))
nocolourkey()
putimage(40, 0, fliphorizontal(picture))
putimage(0, 20, flipvertical(picture))
putimage(20, 20, rotateimage(picture, 0, 1))
print(rgb(12, 2), rgb(22, 9), rgb(52, 2), rgb(2, 29), rgb(22, 22))
colourkey(0, 0, 0)
cls()
putimage(0, 0, fliphorizontal(spot))
putimage(20, 0, zoomimage(spot, 1, 1))
print(rgb(14, 0), rgb(0, 0), rgb(21, 0), rgb(22, 0))
)");
    EXPECT_EQ(r.out,
              "10,20,30\t10,20,30\t255,0,255\t255,0,255\t255,0,255\n"
              "255,0,0\t10,20,30\t255,0,0\t10,20,30\n");
}

// The counts are wrong in both directions, none or too few and one too many. A wrong count doesn't
// end the script, so all five usage lines appear in call order.
TEST(Transforms, WrongArgumentCountsPrintTheirOwnUsage) {
    RunResult r = runTransforms(R"(
aaflipvertical()
aafliphorizontal(1, 2)
flipvertical()
zoomimage(picture, 2)
aarotateimage(picture)
)");
    EXPECT_EQ(r.out,
              usageLine("aaflipvertical") +
              usageLine("aafliphorizontal") +
              usageLine("flipvertical") +
              usageLine("zoomimage") +
              usageLine("aarotateimage"));
}

}  // namespace
}  // namespace vexo::test
