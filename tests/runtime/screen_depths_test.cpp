// Every screen depth a script may ask for, headless and on a real display:
// the window opens, every kind of drawing runs and the pixels read back as
// that depth holds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expression_cases.h"
#include "vexo_runner.h"
#include "xvfb.h"

namespace vexo::test {
namespace {

// Draws shapes, text, images (made, drawn into, drawn, copied, grabbed,
// transformed, saved and loaded), bitmap and mono fonts, a tileset,
// particles and an animation, tests collisions and sets the mode anew, each
// step checked against the screen and image pixel queries ('t' a check).
// It prints the drawing colour 200,100,52 and the image colour 52,200,100 as
// the screen holds them, then the checks.
std::string everyKindOfDrawing(int depth) {
    return "depth = " + std::to_string(depth) + "\npicture = '" + (fixtures / "images" / "picture.png").string() + "'\n" + R"(
-- a mono-font sheet, written from a 32-bit window so its magenta stays exact
openwindow(16, 9, 32, '')
sheet = createimage(4, 3) startimagedraw(sheet) colour(0, 0, 80) fillbox(0, 0, 3, 2) colour(255, 0, 255) fillbox(0, 0, 2, 0)
colour(255, 255, 255) dot(1, 1) dot(1, 2) stopimagedraw() saveimage(sheet, 'mono.bmp')
closewindow()
openwindow(48, 40, depth, 'depths')
backcolour(10, 20, 30) cls()
function rgb(x, y) return screenred(x, y) .. ',' .. screengreen(x, y) .. ',' .. screenblue(x, y) end
function irgb(x, y, i) return imagered(x, y, i) .. ',' .. imagegreen(x, y, i) .. ',' .. imageblue(x, y, i) end
function ifound(i, c)
  for y = 0, imageheight(i) - 1 do for x = 0, imagewidth(i) - 1 do if irgb(x, y, i) == c then return true end end end
  return false
end
function found(x0, y0, x1, y1, c)
  for y = y0, y1 do for x = x0, x1 do if rgb(x, y) == c then return true end end end
  return false
end
function marked(x0, y0, x1, y1)
  for y = y0, y1 do for x = x0, x1 do if rgb(x, y) ~= k then return true end end end
  return false
end
checks = ''
function check(ok) checks = checks .. (ok and 't' or 'f') end
k = rgb(47, 39)
colour(200, 100, 52) fillbox(8, 4, 12, 8) c = rgb(10, 6)
-- primitives, in the drawing colour and blended
dot(0, 0) line(0, 2, 47, 2) box(0, 4, 5, 8) circle(20, 7, 3) fillcircle(28, 7, 3) filltriangle(32, 4, 36, 4, 32, 8) fillellipse(40, 7, 3, 2) aaline(0, 39, 47, 39) aaellipse(40, 14, 3, 2)
check(rgb(0, 0) == c and rgb(30, 2) == c and rgb(0, 6) == c and rgb(2, 6) == k and rgb(20, 7) == k and rgb(23, 7) == c)
check(rgb(28, 7) == c and rgb(33, 5) == c and rgb(40, 7) == c and rgb(44, 7) == k)
alphachannel(128) fillbox(44, 4, 47, 8) alphachannel(255)
check(rgb(45, 6) ~= c and rgb(45, 6) ~= k)
drawtext(0, 10, 'A') check(marked(0, 10, 7, 17) and not marked(8, 10, 15, 17))
-- images: made, drawn into, drawn, copied, grabbed, transformed, saved and loaded
img = createimage(8, 8) startimagedraw(img) colour(52, 200, 100) fillbox(0, 0, 7, 7) colour(200, 100, 52) fillbox(0, 0, 3, 3) stopimagedraw()
g = irgb(6, 6, img)
check(irgb(1, 1, img) == c and g ~= c and g ~= k)
putimage(0, 20, img) drawimage(4, 4, 4, 4, 10, 20, img)
check(rgb(1, 21) == c and rgb(6, 26) == g and rgb(11, 21) == g and rgb(11, 25) == k)
check(irgb(1, 1, copyimage(4, 0, 4, 4, img)) == g and irgb(10, 6, grabimage(0, 0, 16, 12)) == c)
check(irgb(10, 10, zoomimage(img, 2, 2)) == g and ifound(rotateimage(img, 90, 1), c) and ifound(rotateimage(img, 90, 1), g) and irgb(6, 1, fliphorizontal(img)) == c)
check(imagewidth(aarotateimage(img, 45, 1)) > 8 and imagewidth(aazoomimage(img, 0.5, 0.5)) == 4 and irgb(1, 6, flipvertical(img)) == c)
saveimage(img, 'saved.bmp') check(irgb(1, 1, loadimage('saved.bmp')) == c and irgb(6, 6, loadimage('saved.bmp')) == g)
p = loadimage(picture) putimage(20, 20, p) check(rgb(32, 22) == irgb(12, 2, p) and rgb(32, 29) == irgb(12, 9, p) and rgb(22, 29) == irgb(2, 9, p) and rgb(22, 22) == k)
-- fonts, tiles, particles, an animation, collisions
f = bmpfont(img, 2, 2, 'abcd') bmptext(0, 30, 'ad', f) check(rgb(1, 31) == c and rgb(5, 31) == g)
t = tileset(img, 2, 2, 'abcd') drawtile(10, 30, 'b', t) check(rgb(11, 31) == g)
loadmonofont('mono.bmp') colour(200, 100, 52) monotext(20, 31, ' ') check(rgb(21, 32) == c)
setparticletype('dot') createparticles(40, 34, 20, 50, 52, 200, 100) updateparticles() check(found(30, 24, 47, 39, g))
a = spriteanimation(img, 1, 2, 1, 0) redraw() check(imagewidth(spriteframe(a)) == 4 and irgb(1, 1, spriteframe(a)) == irgb(1, 1, img))
check(pixelcoll(img, 0, 0, img, 3, 3, 1) and imagecoll(img, 0, 0, img, 7, 7) and not imagecoll(img, 0, 0, img, 20, 20))
-- the mode set anew
colour(200, 100, 52) resizewindow(50, 42) cls() fillbox(0, 0, 4, 4) togglefullscreen() cls() fillbox(0, 0, 4, 4) check(rgb(49, 41) == k and rgb(2, 2) == c)
togglefullscreen() cls() putimage(40, 30, img) redraw() check(rgb(41, 31) == c)
print(c, g, checks)
)";
}

const char* const allChecksHold = "\tttttttttttttttttttt\n";

// The colours as each depth holds them: 8 bits through SDL's default palette
// (three bits of red and green, two of blue), 15 bits with five a channel,
// 16 with six of green, each widened back by SDL repeating its high bits.
std::vector<ScriptCase> depthCases() {
    std::vector<ScriptCase> cases;
    for (auto [depth, colours] : std::vector<std::pair<int, std::string>>{{8, "182,109,85\t36,182,85"},
                                                                         {15, "206,99,49\t49,206,99"},
                                                                         {16, "206,101,49\t49,203,99"},
                                                                         {24, "200,100,52\t52,200,100"},
                                                                         {32, "200,100,52\t52,200,100"}})
        cases.push_back({std::to_string(depth) + " bits", everyKindOfDrawing(depth), colours + allChecksHold});
    return cases;
}

TEST(ScreenDepths, EveryDepthDrawsAndReadsBackHeadless) { expectScripts(depthCases()); }

// SDL's dummy driver gave a depth that is no whole number of bytes too small
// a buffer; every such depth it accepts now opens and draws.
TEST(ScreenDepths, DepthsBetweenWholeBytesRunHeadless) {
    expectScripts({{"for d = 9, 31 do if d % 8 ~= 0 then\n"
                    "  openwindow(16, 16, d, '') cls() fillbox(0, 0, 15, 15) putimage(1, 1, grabimage(0, 0, 8, 8)) redraw() closewindow()\n"
                    "end end print('drawn')\n",
                    "drawn\n"}});
}

TEST(ScreenDepths, EveryDepthReadsTheSameOnARealDisplay) {
    Xvfb x;
    ASSERT_TRUE(x.running());
    expectScripts(depthCases(), "", onDisplay(x));
}

}  // namespace
}  // namespace vexo::test
