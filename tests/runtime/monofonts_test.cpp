// Mono fonts: glyph sheets made by the script itself (createimage, dots,
// saveimage), measured and drawn through the runtime, read back with the
// screen pixel queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expression_cases.h"
#include "registry_rows.h"
#include "typing_display.h"
#include "vexo_runner.h"
#include "xvfb.h"

namespace vexo::test {
namespace {

// The sheets the tests read (font.bmp, wide.bmp, edge.bmp, plain.bmp) and
// map(x0, y0, w, h), the screen as text: fixtures/scripts/monofonts/.
std::string makeSheets() { return fixtureScript("monofonts", "make_sheets"); }

std::string screenTools() { return fixtureScript("monofonts", "screen_tools"); }

// The sheets come first and the helpers last, after the window is open. The window is 64x48, so x
// runs to 63 and y to 47 in the maps below. No font is loaded yet.
std::string prelude(int depth = 32) {
    return makeSheets() + "openwindow(64, 48, " + std::to_string(depth) + ", '')\n" + screenTools();
}

// monotext(20, 10, '!"') with font.bmp, seen from (19, 9).
const char* const exclamationAndQuote =
    ".............\n"
    ".R...R.R.....\n"
    "...R.........\n"
    "...R.........\n"
    "...R....R....\n"
    "...R.........\n"
    "...R.........\n"
    ".............\n"
    "...R.R....R..\n"
    ".............\n";

// The width of a text is the sum of its glyphs: 4 + 6 + 5 = 15 for the three characters.
// Characters without a glyph add nothing, so of the tab, '!', byte 200, '#' and '~' only the 6 of
// '!' counts. The raw string hands \t and \200 to Lua unread, and Lua takes \200 as decimal.
TEST(MonoFonts, MarkerRunsGiveGlyphWidthsAndTheSheetHeight) {
    RunResult r = runScript(prelude() + R"(
loadmonofont('font.bmp')
print(monowidth(' '), monowidth('!'), monowidth('"'), monowidth(' !"'), monowidth(''))
print(monowidth('\t!\200#~'), monoheight())
loadmonofont('wide.bmp')
print(monowidth(' '), monowidth('!'), monowidth('"'), monowidth('A'), monowidth('~'), monoheight())
)");
    EXPECT_EQ(r.out, "4\t6\t5\t15\t0\n6\t9\n2\t3\t4\t2\t3\t4\n");
    EXPECT_EQ(r.status, 0);
}

// The picture expected after alphachannel(40) is the one other tests get without it, so the
// setting must not change the text. The '!' is 6 wide, which puts the quote at x = 26, column 7 of
// the map.
TEST(MonoFonts, GlyphPixelsTakeTheDrawColourAtEveryDepth) {
    for (int depth : {8, 16, 24, 32}) {
        RunResult r = runScript(prelude(depth) + R"(
loadmonofont('font.bmp')
alphachannel(40)
monotext(20, 10, '!"')
print(map(19, 9, 13, 10))
)");
        EXPECT_EQ(r.out, exclamationAndQuote) << "depth " << depth;
    }
}

// Pixel (20, 10) lies inside the 40x30 image and is R on the screen, so text sent to the wrong
// surface would show in the second print.
TEST(MonoFonts, TextGoesToTheScreenWhileDrawingToAnImage) {
    RunResult r = runScript(prelude() + R"(
loadmonofont('font.bmp')
img = createimage(40, 30)
startimagedraw(img)
monotext(20, 10, '!"')
stopimagedraw()
print(map(19, 9, 13, 10))
print(imagered(20, 10, img), imagegreen(20, 10, img), imageblue(20, 10, img))
)");
    EXPECT_EQ(r.out, std::string(exclamationAndQuote) + "0\t0\t0\n");
}

// From (-2, -3) the glyphs lose two columns and three rows: the map's top left R is column 2, row
// 3 of the '!'. From (60, 44) only four columns and four rows fit. The extreme coordinates leave
// no room to add a glyph width in 32 bits, and must leave both corners unchanged.
TEST(MonoFonts, TextIsClippedAtTheScreenEdges) {
    RunResult r = runScript(prelude() + R"(
loadmonofont('font.bmp')
monotext(-2, -3, '!"')
monotext(60, 44, '!"')
monotext(2147483647, 0, '!"') monotext(0, -2147483648, '!"') monotext(-2147483648, 2147483647, '!"')
print(map(0, 0, 8, 5))
print(map(58, 42, 6, 6))
)");
    EXPECT_EQ(r.out,
              "R....R..\n"
              "R.......\n"
              "R.......\n"
              "........\n"
              "R.R....R\n"
              "......\n"
              "......\n"
              "..R...\n"
              "....R.\n"
              "....R.\n"
              "....R.\n");
}

// In edge.bmp the space has pixels of its own, and its second copy starts 5 to the right of the
// first. The glyphs of plain.bmp are 0 wide and draw nothing, yet the sheet still gives a height
// of 2.
TEST(MonoFonts, SheetsWithoutABackgroundPixelInTheMarkerRow) {
    RunResult r = runScript(prelude() + R"(
loadmonofont('edge.bmp')
print(monowidth(' '), monowidth('!'), monoheight())
monotext(2, 2, '  ')
print(map(0, 0, 12, 5))
loadmonofont('plain.bmp')
print(monowidth(' '), monowidth('!'), monoheight())
monotext(2, 20, ' !')
print(map(0, 18, 12, 4))
)");
    EXPECT_EQ(r.out,
              "5\t0\t3\n"
              "............\n"
              "............\n"
              "....R....R..\n"
              "...R....R...\n"
              "............\n"
              "0\t0\t2\n"
              "............\n"
              "............\n"
              "............\n"
              "............\n");
}

// A missing file prints its message and the script goes on, with or without a font loaded before.
TEST(MonoFonts, ReloadingReplacesTheGlyphsAndAMissingFileKeepsThem) {
    RunResult r = runScript(prelude() + R"(
loadmonofont('nothere.bmp')
loadmonofont('font.bmp')
print(monowidth('!'))
loadmonofont('wide.bmp')
print(monowidth('!'))
loadmonofont('nothere.bmp')
print(monowidth('!'), monoheight())
)");
    EXPECT_EQ(r.out, "Monofont file not found!\n6\n3\nMonofont file not found!\n3\t4\n");
}

// Such a file still counts as a loaded font, so monowidth gives 0 where it would otherwise end the
// script. The second map, from x = 40, does not overlap the first and serves as the blank to
// compare with.
TEST(MonoFonts, AFileThatIsNoImageLoadsAFontWithoutGlyphs) {
    writeFile(testDirectory() / "notes.bmp", "not a picture\n");
    RunResult r = runScript(prelude() + R"(
loadmonofont('notes.bmp')
print(monowidth('!'), monoheight())
monotext(20, 10, '!"')
print(map(19, 9, 13, 10) == map(40, 9, 13, 10))
)");
    EXPECT_EQ(r.out, "0\t0\ntrue\n");
}

// A 16-bit window on a 24-bit X display draws into a shadow surface that
// every mode change replaces.
TEST(MonoFonts, TextFollowsTheScreenAcrossModeChanges) {
    Xvfb x;
    ASSERT_TRUE(x.running());
    // The font is loaded before the mode changes and not again after them. The dot at (32, 30) is
    // outside the mapped area.
    RunResult r = runScript(prelude(16) + R"(
loadmonofont('font.bmp')
resizewindow(80, 60) resizewindow(64, 48) togglefullscreen() togglefullscreen()
cls() dot(32, 30)
monotext(20, 10, '!"')
print(map(19, 9, 13, 10))
)",
                            {}, onDisplay(x));
    EXPECT_EQ(r.out, exclamationAndQuote);
    EXPECT_EQ(r.status, 0);
}

// The typed line is measured and drawn with the mono font: after the input
// the screen holds what monotext draws of it, and no cursor.
TEST(MonoFonts, MonoinputTakesATypedLine) {
    Xvfb x;
    ASSERT_TRUE(x.running());
    // BackSpace removes the x, leaving 'im'. The search for an R keeps two blank maps from passing
    // as equal. In the second input the limit of 2 drops the c, and KP_Enter ends the line as
    // Return does.
    RunResult r = runOnDisplay(x, makeSheets() + typingPrelude(64, 48) + screenTools() + R"(
loadmonofont('wide.bmp')
setcursortype('block')
keys('i m x BackSpace Return')
print('[' .. monoinput(4, 20, 5) .. ']')
local typed = map(0, 16, 64, 10)
cls() dot(32, 30) monotext(4, 20, 'im')
print(typed == map(0, 16, 64, 10), typed:find('R') ~= nil)
keys('a b c KP_Enter')
print('[' .. monoinput(4, 20, 2) .. ']')
)");
    EXPECT_EQ(r.out, "[im]\ntrue\ttrue\n[ab]\n");
    EXPECT_EQ(r.status, 0);
}

TEST(MonoFonts, FaultsEndTheScriptWithTheirMessage) {
    // With no font loaded, monoinput reports the image target or the closed window first, so those
    // checks precede the one for the font. Closing the window also drops the font. Usage texts do
    // not end the script: the last case prints four before monoheight stops it.
    std::vector<ScriptCase> cases = {
        {"monotext(0, 0, 'a')", "Error: No monofont loaded.\n"},
        {"print(monowidth('a'))", "Error: No monofont loaded.\n"},
        {"print(monoheight())", "Error: No monofont loaded.\n"},
        {"print(monoinput(0, 0, 5))", "Error: No monofont loaded.\n"},
        {"startimagedraw(createimage(8, 8)) monoinput(0, 0, 5)", "Error: Can not input on image.\n"},
        {"closewindow() monoinput(0, 0, 5)", noWindow},
        {"loadmonofont('nothere.bmp') monotext(0, 0, 'a')", "Monofont file not found!\nError: No monofont loaded.\n"},
        {"loadmonofont('font.bmp') closewindow() openwindow(64, 48, 32, '') print(monowidth('!'))", "Error: No monofont loaded.\n"},
        {"closewindow() loadmonofont('font.bmp')", noWindow},
        {"monowidth() monotext(1, 2) monoinput(1, 2) loadmonofont() monoheight(1, 2)",
         usageLine("monowidth") + usageLine("monotext") + usageLine("monoinput") +
         usageLine("loadmonofont") + "Error: No monofont loaded.\n"},
    };
    // No expected output holds this line, so a script that runs past its fault fails the case.
    for (ScriptCase& c : cases) c.script += "\nprint('still running')\n";
    expectScripts(cases, prelude());
}

}  // namespace
}  // namespace vexo::test
