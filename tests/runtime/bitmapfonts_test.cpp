// Bitmap fonts and tilesets on sheets the scripts paint themselves: every
// cell of a sheet has its own colour, so the screen tells which cell was drawn.
#include <gtest/gtest.h>

#include <string>

#include "typing_display.h"
#include "expression_cases.h"
#include "registry_rows.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

// sheet(lines, rows, w, h), at(x, y) and cells(n, w): fixtures/scripts/bitmapfonts/sheet_painter.lua.
std::string sheetPainter() { return fixtureScript("bitmapfonts", "sheet_painter"); }

// The window is opened and cleared before the painter is defined, since the sheets are images and
// the cells are read back from the screen.
std::string prelude() { return "openwindow(160, 40, 32, '') cls()\n" + sheetPainter(); }

// The four ways to make a font or tileset share one numbering from 0. A cell is the sheet's width
// over its cells across by its height over its lines: 128 by 48 with 3 lines of 16 gives 8 by 16,
// and 100 / 8 = 12.5 gives 12. A nil sheet still takes number 4, with cells of no size that draw
// nothing. A refused grid returns -1 and takes no number, so the last font is 5. The grid is
// refused before the file is opened, as missing.bmp with no cells across gives -1 and no error.
TEST(BitmapFonts, CellSizesAndOneNumbering) {
    RunResult r = runScript(prelude() + R"(
saveimage(createimage(100, 30), 'tiles.bmp')
print(bmpfont(createimage(128, 48), 3, 16, 'x'), fontwidth(0), fontheight(0))
print(loadtileset('tiles.bmp', 3, 8, 'x'), fontwidth(1), fontheight(1))
print(tileset(createimage(100, 10), 1, 3, ''), fontwidth(2), fontheight(2))
print(loadbmpfont('tiles.bmp', 2, 1, 'x'), fontwidth(3), fontheight(3))
print(bmpfont(nil, 1, 1, 'a'), fontwidth(4), fontheight(4)) cls() bmptext(0, 0, 'aa', 4) print(cells(2, 8))
print(bmpfont(createimage(8, 8), 0, 1, 'a'), tileset(createimage(8, 8), 1, -1, 'a'))
print(loadbmpfont('tiles.bmp', 0, 1, 'a'), loadtileset('missing.bmp', 1, 0, 'a'))
print(bmpfont(createimage(8, 8), 1, 1, 'a'))
)");
    EXPECT_EQ(r.out,
              "0\t8\t16\n"
              "1\t12\t10\n"
              "2\t33\t10\n"
              "3\t100\t15\n"
              "4\t0\t0\n"
              "- -\n"
              "-1\t-1\n"
              "-1\t-1\n"
              "5\n");
    EXPECT_EQ(r.status, 0);
}

// A character's place in the face, counted from 0, gives the column as the remainder and the line
// as the quotient by the cells across. With four across, H is at 7, so it comes from 3,1. A
// missing character reuses the last place found, even that of a space that was not drawn: in the
// face "A BC" the text " x" draws nothing and then cell 1,0.
TEST(BitmapFonts, TextPicksCellsByTheFace) {
    struct Case {
        const char* name;
        int lines, rows;
        const char* face;
        const char* text;
        // What cells() should report, one entry per character: the column and line of the sheet
        // cell found there, or a dash for background.
        const char* cells;
    } cases[] = {
        {"reading order", 2, 4, "ABCDEFGH", "BAHE", "1,0 0,0 3,1 0,1"},
        {"the letter Q of 16 rows", 2, 16, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Q", "0,1"},
        {"a space the face lacks leaves a gap", 1, 4, "ABCD", "A A", "0,0 - 0,0"},
        {"a face ending in a space draws spaces", 1, 4, "AB ", "A A", "0,0 2,0 0,0"},
        {"a space inside the face is found but not drawn", 1, 4, "A BC", " x", "- 1,0"},
        {"a missing first character draws nothing", 1, 4, "ABCD", "xA", "- 0,0"},
        {"a missing character repeats the one before", 1, 4, "ABCD", "AxyB", "0,0 0,0 0,0 1,0"},
        {"the last occurrence wins", 1, 4, "ABAD", "A", "2,0"},
        {"a cell below the sheet draws nothing", 1, 2, "ABC", "CA", "- 0,0"},
        {"an empty face draws nothing", 1, 2, "", "A ", "- -"},
    };
    std::string script = prelude();
    std::string expected;
    for (const auto& c : cases) {
        std::string grid = std::to_string(c.lines) + ", " + std::to_string(c.rows);
        std::string text = c.text;
        // The cases share one script and one window, so each clears the screen before drawing. The
        // grid text serves twice, for painting the sheet and for cutting it up, so the two cannot
        // disagree.
        script += "do local f = bmpfont(sheet(" + grid + ", 8, 8), " + grid + ", '" + c.face + "') cls() bmptext(0, 0, '" + text +
                  "', f) print(cells(" + std::to_string(text.size()) + ", 8)) end\n";
        // Every case prints one line, in table order, so the joined lines can be compared in one
        // go.
        expected += std::string(c.cells) + "\n";
    }
    RunResult r = runScript(script);
    // An early stop would leave later cases without output, so the status is checked first and the
    // output shown with it.
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, expected);
}

// The sheet is used both from a saved file and as an image, and both must draw alike. The left
// half of cell a is painted in the key colour, so pixel 1 stays background while pixel 5 shows the
// cell. Cell b has blue 200, and alpha 128 over the cleared screen leaves about 100. While an
// image is the drawing target the text goes there and the screen stays empty.
TEST(BitmapFonts, CellsAreDrawnLikeImages) {
    RunResult r = runScript(prelude() + R"(
local img = sheet(1, 2, 8, 8)
startimagedraw(img) colour(255, 0, 255) fillbox(0, 0, 3, 7) stopimagedraw()
saveimage(img, 'font.bmp')
local loaded = loadbmpfont('font.bmp', 1, 2, 'ab')
local handed = bmpfont(img, 1, 2, 'ab')
-- the sheet's colour key: the key-coloured half of cell a is left out
for _, f in ipairs({loaded, handed}) do cls() drawtile(0.9, 0, 'ab', f) print(at(1, 1), at(5, 1), at(9, 1)) end
-- the drawing alpha
cls() alphachannel(128) bmptext(0, 0, 'b', handed) print(screenblue(1, 1) > 90 and screenblue(1, 1) < 110)
alphachannel(255)
-- the drawing target
local canvas = createimage(32, 8)
cls() startimagedraw(canvas) bmptext(8, 0, 'b', loaded) stopimagedraw()
print(at(9, 1), imagered(9, 1, canvas), imageblue(9, 1, canvas))
)");
    EXPECT_EQ(r.out,
              "-\t0,0\t1,0\n"
              "-\t0,0\t1,0\n"
              "true\n"
              "-\t60\t200\n");
    EXPECT_EQ(r.status, 0);
}

TEST(BitmapFonts, FaultsAndUsage) {
    const std::string noFont = "Error: BMP font not loaded.\n";
    // Makes numbers 0 and 1, so 2 is the first unknown number.
    const std::string twoFonts = "openwindow(32, 32, 32, '') local i = createimage(8, 8) bmpfont(i, 1, 1, 'a') tileset(i, 1, 1, 'a')\n";
    // A script that stops at an error never prints 'on', while wrong argument counts let it go on.
    // Drawing to an image is reported ahead of the unknown font 9, and loadtileset reports the
    // missing window ahead of the missing file.
    expectScripts({
        {twoFonts + "fontwidth(5) print('on')", noFont},
        {twoFonts + "fontheight(2) print('on')", noFont},
        {twoFonts + "bmptext(0, 0, 'a', -1) print('on')", noFont},
        {twoFonts + "drawtile(0, 0, 'a', 2) print('on')", noFont},
        {twoFonts + "bmpinput(0, 0, 3, 2) print('on')", noFont},
        {twoFonts + "startimagedraw(i) bmpinput(0, 0, 3, 9) print('on')", "Error: Can not input on image.\n"},
        {twoFonts + "loadbmpfont('missing.png', 1, 1, 'a') print('on')", "Error: Can not open image.\n"},
        {"loadtileset('missing.png', 1, 1, 'a') print('on')", noWindow},
        {"bmpfont(nil, 1, 1, 'a') print('on')", noWindow},
        {"fontwidth(0) print('on')", noFont},
        // closewindow frees the fonts: numbering starts again, the script's sheet stays its own.
        {twoFonts + "closewindow() openwindow(32, 32, 32, '') print(imagewidth(i), bmpfont(i, 1, 1, 'a')) fontwidth(1)",
         "8\t0\n" + noFont},
        {"print(bmpfont(1, 2, 3)) print(tileset()) print(loadbmpfont(1)) print(loadtileset(1, 2, 3, 4, 5))\n"
         "bmptext(1) drawtile(1) print(bmpinput(1)) print(fontwidth()) print(fontheight(1, 2)) print('on')",
         usageLine("bmpfont") + "\n" +
         usageLine("tileset") + "\n" +
         usageLine("loadbmpfont") + "\n" +
         usageLine("loadtileset") + "\n" +
         usageLine("bmptext") +
         usageLine("drawtile") +
         usageLine("bmpinput") + "\n" +
         usageLine("fontwidth") + "\n" +
         usageLine("fontheight") + "\n" +
         "on\n"},
    });
}

// The line is typed with a font of 16 by 16 pixel cells and drawn with it;
// afterwards no cursor is left behind the line.
TEST(BitmapFonts, InputTypesWithTheFont) {
    Xvfb x;
    ASSERT_TRUE(x.running());
    // The limit of two characters drops the c, so the line is "ba" and cells three and four stay
    // empty. In the second line BackSpace removes the c. The text starts at 16, 16, so the place
    // after its one character starts at x 32, and the pixel at 33, 31 lies in the bottom row
    // there, where a horizontal cursor could be left.
    RunResult r = runOnDisplay(x, typingPrelude(96, 32) + sheetPainter() + R"(
cls()
local f = bmpfont(sheet(1, 3, 16, 16), 1, 3, 'abc')
keys('b a c Return') print(bmpinput(0, 0, 2, f))
print(cells(4, 16))
setcursortype('horizontal') keys('c BackSpace a Return') print(bmpinput(16, 16, 5, f))
print(at(17, 17), at(33, 17), at(33, 31))
)");
    EXPECT_EQ(r.out, "ba\n1,0 0,0 - -\na\n0,0\t-\t-\n");
    EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace vexo::test
