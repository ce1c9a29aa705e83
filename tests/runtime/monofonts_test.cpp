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

// makeSheets writes the sheets from a 32-bit window, which it closes again (a
// sheet saved from a screen of fewer bits would lose its exact magenta):
//   font.bmp  marker runs at columns 0-2, 4-8 and 10-13 (space, "!" and the
//             double quote, 8 rows high); background 0,0,80; white and green
//             glyph pixels, and stray pixels in the columns between the runs
//   wide.bmp  100 runs of widths 1, 2, 3, 1, 2, 3, ...; each glyph has its
//             first column set in rows 1 to 3
//   edge.bmp  a marker row that is one run from edge to edge
//   plain.bmp no marker at all
// screenTools, once the test's window is open, clears the screen, draws a
// reference dot in red and defines map(x0, y0, w, h): the screen there, R
// where a pixel has the colour of the reference dot at (32, 30), . where it
// has the background (31, 30), ? elsewhere.
std::string makeSheets() {
    return R"(
function makesheet(name, rows)
  local img = createimage(#rows[1], #rows)
  startimagedraw(img)
  local colours = {M = {255, 0, 255}, ['.'] = {0, 0, 80}, ['#'] = {255, 255, 255}, g = {0, 200, 0}}
  for y = 1, #rows do
    for x = 1, #rows[y] do
      local c = colours[rows[y]:sub(x, x)]
      colour(c[1], c[2], c[3]) dot(x - 1, y - 1)
    end
  end
  stopimagedraw()
  saveimage(img, name)
  freeimage(img)
end
openwindow(64, 48, 32, '')
makesheet('font.bmp', {
  'MMM.MMMMM.MMMM................',
  '....#...g.#...................',
  '......#.......................',
  '......#.......................',
  '......#....g..................',
  '...#..#..#....................',
  '......#.......................',
  '..............................',
  '.#....#.#....#................',
})
local wide = {'', '', '', ''}
for i = 0, 99 do
  local w = i % 3 + 1
  wide[1] = wide[1] .. ('M'):rep(w) .. '.'
  for r = 2, 4 do wide[r] = wide[r] .. '#' .. ('.'):rep(w) end
end
makesheet('wide.bmp', wide)
makesheet('edge.bmp', {'MMMM', '..#.', '.#..'})
makesheet('plain.bmp', {'....', '.#..'})
closewindow()
)";
}

std::string screenTools() {
    return R"(
backcolour(10, 20, 30) cls()
colour(255, 0, 0) dot(32, 30)
function map(x0, y0, w, h)
  local lines = {}
  for y = y0, y0 + h - 1 do
    local s = ''
    for x = x0, x0 + w - 1 do
      local function same(rx, ry)
        return screenred(x, y) == screenred(rx, ry) and screengreen(x, y) == screengreen(rx, ry) and screenblue(x, y) == screenblue(rx, ry)
      end
      s = s .. (same(32, 30) and 'R' or same(31, 30) and '.' or '?')
    end
    lines[#lines + 1] = s
  end
  return table.concat(lines, '\n')
end
)";
}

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
    for (ScriptCase& c : cases) c.script += "\nprint('still running')\n";
    expectScripts(cases, prelude());
}

}  // namespace
}  // namespace vexo::test
