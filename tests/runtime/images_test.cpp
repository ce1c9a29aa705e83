// Images and drawing targets, read back through the runtime's pixel queries
// and through the BMP files saveimage writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "registry_rows.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

// The 16x12 picture: magenta (the default key) top left, red top right,
// green bottom left, blue bottom right. rgb(x, y) and irgb(x, y, image)
// print a pixel of the screen or of an image as "r,g,b".
std::string prelude() {
    // The backdrop 10,20,30 is a colour the picture lacks, so reading it back shows that a pixel
    // was left undrawn. The path goes in front as a Lua global for the scripts to load.
    return "picture = '" + (fixtures / "images" / "picture.png").string() + "'\n" + R"(
openwindow(64, 64, 32, '')
backcolour(10, 20, 30)
cls()
function rgb(x, y) return screenred(x, y) .. ',' .. screengreen(x, y) .. ',' .. screenblue(x, y) end
function irgb(x, y, i) return imagered(x, y, i) .. ',' .. imagegreen(x, y, i) .. ',' .. imageblue(x, y, i) end
)";
}

RunResult runImages(const std::string& script) { return runScript(prelude() + script); }

// The key is fixed when an image is loaded: nocolourkey affects plain, loaded afterwards, while
// keyed still leaves its magenta out at (42, 2).
TEST(Images, ColourKeyOnLoadAndAfterNocolourkey) {
    RunResult r = runImages(R"(
keyed = loadimage(picture)
putimage(0, 0, keyed)
print(rgb(2, 2), rgb(12, 2))
nocolourkey()
plain = loadimage(picture)
putimage(20, 0, plain)
putimage(40, 0, keyed)
print(rgb(22, 2), rgb(42, 2))
)");
    EXPECT_EQ(r.out, "10,20,30\t255,0,0\n255,0,255\t10,20,30\n");
}

// A new image takes the key in force when it is made. With a black key all of it is left out and
// the backdrop shows. Both spellings set the same key, so nocolorkey undoes colourkey.
TEST(Images, CreateimageIsBlackAndKeyedOnlyWhenTheKeyIsBlack) {
    RunResult r = runImages(R"(
colourkey(0, 0, 0)
putimage(0, 0, createimage(8, 8))
colorkey(255, 0, 255)
putimage(10, 0, createimage(8, 8))
nocolourkey()
colourkey(0, 0, 0)
nocolorkey()
putimage(20, 0, createimage(8, 8))
print(rgb(1, 1), rgb(11, 1), rgb(21, 1))
print(imagewidth(createimage(320, 200)), imageheight(createimage(320, 200)))
)");
    EXPECT_EQ(r.out, "10,20,30\t0,0,0\t0,0,0\n320\t200\n");
}

// -3.2 becomes -3, so screen (12, 2) shows image row 5, still magenta and left out. Rounding down
// to -4 would show row 6, which is green. The drawimage call copies the blue quarter to x 30 to 37
// and y 30 to 35, and the last three pixels lie just outside it.
TEST(Images, PutimageTruncatesAndDrawimageDrawsAPart) {
    RunResult r = runImages(R"(
img = loadimage(picture)
putimage(10.7, -3.2, img)
print(rgb(22, 0), rgb(12, 2), rgb(12, 3))
cls()
drawimage(8, 6, 8, 6, 30, 30, img)
print(rgb(30, 30), rgb(37, 35), rgb(38, 30), rgb(30, 36), rgb(29, 30))
)");
    EXPECT_EQ(r.out,
              "255,0,0\t10,20,30\t0,255,0\n"
              "0,0,255\t0,0,255\t10,20,30\t10,20,30\t10,20,30\n");
}

// Starting at (-8, -8) puts source pixel (0, 0) at (8, 8) of the copy. So (10, 10) is the keyed
// (2, 2), (20, 10) is the red (12, 2), and both corners lie outside the source.
TEST(Images, CopyimageIsBlackOutsideTheSourceAndWhereItsKeyWas) {
    RunResult r = runImages(R"(
img = loadimage(picture)
part = copyimage(-8, -8, 32, 32, img)
print(imagewidth(part), imageheight(part))
print(irgb(0, 0, part), irgb(31, 31, part), irgb(10, 10, part), irgb(20, 10, part), irgb(10, 17, part))
print(irgb(1, 1, copyimage(12, 2, 2, 2, img)))
)");
    EXPECT_EQ(r.out, "32\t32\n0,0,0\t0,0,0\t0,0,0\t255,0,0\t0,255,0\n255,0,0\n");
}

// grabimage reads the screen even while drawing goes to the target, so it sees the red box and no
// green. The current colour outlives the switch back: the last dot is green, on the screen.
TEST(Images, ImageDrawingLeavesTheScreenAndGrabimageReadsTheScreen) {
    RunResult r = runImages(R"(
colour(255, 0, 0)
fillbox(0, 0, 9, 9)
target = createimage(20, 20)
startimagedraw(target)
colour(0, 255, 0)
fillbox(0, 0, 19, 19)
putimage(0, 0, loadimage(picture))
grabbed = grabimage(0, 0, 20, 20)
stopimagedraw()
print(rgb(5, 5), rgb(15, 15), rgb(12, 2))
print(irgb(5, 5, grabbed), irgb(15, 15, grabbed))
print(irgb(15, 15, target), irgb(12, 2, target))
dot(15, 15)
print(rgb(15, 15))
)");
    EXPECT_EQ(r.out,
              "255,0,0\t10,20,30\t10,20,30\n"
              "255,0,0\t10,20,30\n"
              "0,255,0\t255,0,0\n"
              "0,255,0\n");
}

// Alpha applies when the image is put, so one image serves for both draws. At 128, red over white
// leaves about 255 - 128 = 127 of green and blue; the tolerance also admits 128.
TEST(Images, PutimageAtAlpha128Blends) {
    RunResult r = runImages(R"(
backcolour(255, 255, 255)
cls()
red = createimage(4, 4)
startimagedraw(red)
colour(255, 0, 0)
fillbox(0, 0, 3, 3)
stopimagedraw()
alphachannel(128)
putimage(0, 0, red)
alphachannel(255)
putimage(10, 0, red)
print(screenred(1, 1), screengreen(1, 1), screenblue(1, 1), rgb(11, 1))
)");
    ASSERT_EQ(r.status, 0);
    int red = -1, green = -1, blue = -1;
    char opaque[32] = {};
    ASSERT_EQ(std::sscanf(r.out.c_str(), "%d %d %d %31s", &red, &green, &blue, opaque), 4) << r.out;
    EXPECT_EQ(red, 255);
    EXPECT_NEAR(green, 127.5, 1);
    EXPECT_NEAR(blue, 127.5, 1);
    EXPECT_STREQ(opaque, "255,0,0");
}

// Neither the key nor the alpha of 64 reaches the file: the magenta is saved in full, and img
// itself stays keyed afterwards. A save into a missing directory prints nothing and the script
// goes on.
TEST(Images, SaveimageWritesEveryPixelAsABmpWhateverTheName) {
    RunResult r = runImages(R"(
img = loadimage(picture)
alphachannel(64)
putimage(0, 0, img)
saveimage(img, 'shot.png')
saveimage(img, 'no/such/dir/shot.bmp')
nocolourkey()
back = loadimage('shot.png')
print(imagewidth(back), imageheight(back), irgb(2, 2, back), irgb(12, 2, back), irgb(2, 9, back), irgb(12, 9, back))
alphachannel(255)
cls()
putimage(0, 0, img)
print(rgb(2, 2))
)");
    EXPECT_EQ(r.out, "16\t12\t255,0,255\t255,0,0\t0,255,0\t0,0,255\n10,20,30\n");
    // BMP data starts with these two letters, so the name's extension did not choose the format.
    EXPECT_EQ(readFile(testDirectory() / "shot.png").substr(0, 2), "BM");
}

// Each case ends the script with the message and status 0, so 'went on' is missing. A failed
// createimage or a grabbed image does not count as one created.
TEST(Images, StartAndStopImageDrawingWithoutAnImage) {
    struct Case {
        const char* name;
        const char* script;
    } cases[] = {
        {"no image made yet", "startimagedraw(nil)"},
        {"a failed createimage makes none", "startimagedraw(createimage(0, 0))"},
        {"a grabbed image is not a created one", "startimagedraw(grabimage(0, 0, 4, 4))"},
        {"stop while drawing goes to the screen", "stopimagedraw()"},
        {"stop twice", "startimagedraw(createimage(4, 4)) stopimagedraw() stopimagedraw()"},
    };
    for (const Case& c : cases) {
        RunResult r = runImages(std::string(c.script) + "\nprint('went on')\n");
        EXPECT_EQ(r.out, "Error: No image has been created.\n") << c.name;
        EXPECT_EQ(r.status, 0) << c.name;
    }
}

TEST(Images, MissingFileIsAnImageError) {
    RunResult r = runImages("loadimage('missing.png')\nprint('went on')\n");
    EXPECT_EQ(r.out, "Error: Can not open image.\n");
    EXPECT_EQ(r.status, 0);
}

TEST(Images, EveryFunctionButThreeNeedsTheWindow) {
    const char* needWindow[] = {
        "loadimage('x.png')", "putimage(0, 0, nil)", "drawimage(0, 0, 1, 1, 0, 0, nil)", "copyimage(0, 0, 1, 1, nil)",
        "grabimage(0, 0, 1, 1)", "createimage(1, 1)", "startimagedraw(nil)", "stopimagedraw()", "saveimage(nil, 'x.bmp')",
        "imagewidth(nil)", "imageheight(nil)", "fliphorizontal(nil)", "aaflipvertical(nil)", "zoomimage(nil, 1, 1)",
        "aarotateimage(nil, 1, 1)",
    };
    // This uses runScript because the shared prelude would open the window. The window check comes
    // before those for files and handles: 'x.png' and nil give the same message.
    for (const char* call : needWindow) {
        RunResult r = runScript(std::string(call) + "\nprint('went on')\n");
        EXPECT_EQ(r.out, noWindow) << call;
    }
    RunResult r = runScript("colourkey(1, 2, 3) nocolourkey() colorkey(1, 2, 3) nocolorkey() freeimage(nil) print('went on')\n");
    EXPECT_EQ(r.out, "went on\n");
}

// A null handle (nil, a number, a failed making) is an empty image.
TEST(Images, NullHandlesAreEmptyImages) {
    // startimagedraw(nil) is accepted here because createimage has succeeded once before it.
    // Drawing then goes nowhere, so cls, dot and putimage leave the screen's backdrop at (1, 1).
    RunResult r = runImages(R"(
putimage(0, 0, nil)
drawimage(0, 0, 4, 4, 0, 0, 7)
print(imagewidth(nil), imageheight(42), imagewidth(createimage(-3, 4)), imagewidth(createimage(20000, 2)))
print(type(copyimage(0, 0, 4, 4, nil)), imagewidth(copyimage(0, 0, 4, 4, nil)), imagewidth(grabimage(0, 0, 0, 4)))
saveimage(nil, 'null.bmp')
freeimage(nil)
createimage(4, 4)
startimagedraw(nil)
cls()
dot(1, 1)
putimage(0, 0, createimage(4, 4))
stopimagedraw()
print(rgb(1, 1), fileexists('null.bmp'))
)");
    EXPECT_EQ(r.out, "0\t0\t0\t0\nuserdata\t0\t0\n10,20,30\tfalse\n");
    EXPECT_EQ(r.status, 0);
}

// Colours named by their halves, so the coarse screens read alike: r, g, b,
// their mixes, w for white and k for black.
TEST(Images, EveryScreenDepth) {
    // White lies behind the picture, so a 'w' at (2, 2) proves the key still works at that depth.
    // The flipped copy shows green and blue in its top row, and the grabbed image must read like
    // the screen.
    for (int depth : {8, 16, 24, 32}) {
        RunResult r = runScript("picture = '" + (fixtures / "images" / "picture.png").string() + "'\nopenwindow(64, 64, " +
                                std::to_string(depth) + ", '')\n" + R"(
function name(r, g, b)
  local n = (r > 127 and 'r' or '') .. (g > 127 and 'g' or '') .. (b > 127 and 'b' or '')
  if n == '' then return 'k' elseif n == 'rgb' then return 'w' end
  return n
end
function at(x, y) return name(screenred(x, y), screengreen(x, y), screenblue(x, y)) end
function iat(x, y, i) return name(imagered(x, y, i), imagegreen(x, y, i), imageblue(x, y, i)) end
backcolour(255, 255, 255)
cls()
img = loadimage(picture)
putimage(0, 0, img)
putimage(20, 0, createimage(4, 4))
putimage(40, 0, flipvertical(img))
shot = grabimage(0, 0, 16, 12)
print(at(2, 2), at(12, 2), at(2, 9), at(12, 9), at(21, 1), at(42, 2), at(52, 2), iat(12, 2, shot), iat(2, 9, shot))
)");
        EXPECT_EQ(r.out, "w\tr\tg\tb\tk\tg\tb\tr\tg\n") << depth << " bits";
    }
}

// The canvas serves as a source for the screen first, then as source and target at once. Its red
// dot must arrive at (2, 0) and (0, 4), while (1, 0) stays black.
TEST(Images, AnImageDrawnIntoItself) {
    RunResult r = runImages(R"(
canvas = createimage(8, 8)
startimagedraw(canvas)
colour(255, 0, 0)
dot(0, 0)
stopimagedraw()
putimage(20, 20, canvas)
startimagedraw(canvas)
putimage(2, 0, canvas)
drawimage(0, 0, 1, 1, 0, 4, canvas)
stopimagedraw()
print(irgb(0, 0, canvas), irgb(2, 0, canvas), irgb(0, 4, canvas), irgb(1, 0, canvas))
)");
    EXPECT_EQ(r.out, "255,0,0\t255,0,0\t255,0,0\t0,0,0\n");
}

// Freeing the target without stopimagedraw must leave no dangling target: the later draws and
// closewindow run through without a message.
TEST(Images, FreeingTheDrawingTargetSendsDrawingNowhere) {
    RunResult r = runImages(R"(
target = createimage(8, 8)
startimagedraw(target)
freeimage(target)
dot(1, 1)
putimage(0, 0, createimage(4, 4))
cls()
closewindow()
print('closed')
)");
    EXPECT_EQ(r.out, "closed\n");
    EXPECT_EQ(r.status, 0);
}

// A rejected call returns nothing, so print adds an empty line after the usage. colorkey reports
// itself under the spelling colourkey.
TEST(Images, WrongArgumentCountsPrintTheUsage) {
    RunResult r = runImages(R"(
print(loadimage())
putimage(1, 2)
print(copyimage(1, 2, 3, 4))
colorkey(1, 2)
print(imagewidth())
drawimage(1, 2, 3, 4, 5, 6)
)");
    EXPECT_EQ(r.out,
              usageLine("loadimage") + "\n" +
              usageLine("putimage") +
              usageLine("copyimage") + "\n" +
              usageLine("colourkey") +
              usageLine("imagewidth") + "\n" +
              usageLine("drawimage"));
}

}  // namespace
}  // namespace vexo::test
