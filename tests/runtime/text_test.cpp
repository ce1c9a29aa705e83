// Text with the built-in 8 by 8 font, and the line input drawn with it.
#include <gtest/gtest.h>

#include <string>

#include "typing_display.h"
#include "expression_cases.h"
#include "registry_rows.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

// cell(x, y), the 8 by 8 cell of the screen as text: fixtures/scripts/text/cell_printer.lua.
std::string cellPrinter() { return fixtureScript("text", "cell_printer"); }

// Each row is eight pixels and a newline, nine characters in all, so row r starts at r * 9. The
// tests below cut the glyph up by that count.
const std::string glyphA =
    "..###...\n"
    ".##.##..\n"
    "##...##.\n"
    "#######.\n"
    "##...##.\n"
    "##...##.\n"
    "##...##.\n"
    "........\n";

// Both fractions are cut off, so 10.9 and 20.9 must put the glyph exactly in the cell at (10, 20).
// Rounding would move it to (11, 21) and shift every row.
TEST(Text, DrawtextTruncatesItsPositionAndLeavesTheCellsBackground) {
    RunResult r = runScript("openwindow(64, 48, 32, '') backcolour(0, 0, 40) cls() colour(255, 0, 0)\n" + cellPrinter() +
                            "drawtext(10.9, 20.9, 'A') cell(10, 20)\n"
                            "drawtext(-4, 0, 'AA') cell(0, 0)\n");
    ASSERT_EQ(r.status, 0);
    // The first A lies half off the screen: its right half, then the second A from column 4.
    std::string halfAndWhole;
    // For row 0, "..###...", this takes "#..." from column 4 and "..##" from column 0, giving
    // "#.....##".
    for (std::size_t row = 0; row < 8; ++row) halfAndWhole += glyphA.substr(row * 9 + 4, 4) + glyphA.substr(row * 9, 4) + "\n";
    EXPECT_EQ(r.out, glyphA + halfAndWhole);
}

// Pixel (3, 0) is set in the glyph's top row, so at alpha 128 its red must land about halfway to
// 255; the range from 100 to 160 leaves room for rounding. The second A goes into the image at row
// 8, where its top row gives 255 at (3, 8). The screen has 0 there, since the first A ended at row
// 7.
TEST(Text, DrawtextUsesTheAlphaAndTheDrawingTarget) {
    RunResult r = runScript(
        "openwindow(64, 48, 32, '') cls() colour(255, 0, 0)\n"
        "alphachannel(128) drawtext(0, 0, 'A') local half = screenred(3, 0) print(half > 100 and half < 160)\n"
        "alphachannel(255) local img = createimage(16, 16)\n"
        "startimagedraw(img) drawtext(0, 8, 'A') stopimagedraw()\n"
        "print(imagered(3, 8, img), screenred(3, 8))\n");
    EXPECT_EQ(r.out, "true\n255\t0\n");
}

TEST(Text, FaultsAndUsage) {
    // A call with the wrong number of arguments prints its usage line and the script goes on.
    // Where print wraps such a call, the call yields no value and print adds a bare newline, hence
    // the extra "\n" after the first two usage lines but not after those of setcursortype.
    expectScripts({
        {"drawtext(0, 0, 'x') print('on')", noWindow},
        {"input(0, 0, 5) print('on')", noWindow},
        {"openwindow(32, 32, 32, '') local i = createimage(8, 8) startimagedraw(i) input(0, 0, 5) print('on')",
         "Error: Can not input on image.\n"},
        {"print(drawtext(0, 0)) print(input(1, 2)) setcursortype() setcursortype('a', 'b') print('on')",
         usageLine("drawtext") + "\n" + usageLine("input") + "\n" +
         usageLine("setcursortype") + usageLine("setcursortype") + "on\n"},
        {"setcursortype('VERTICAL') setcursortype('underline') print('on')", "on\n"},
    });
}

// All cases run in one script and one window, each input on its own text row, 8 pixels below the
// one before.
TEST(Text, InputTakesTypedLines) {
    Xvfb x;
    ASSERT_TRUE(x.running());
    struct Case {
        // Between them the cases end a line with Return and with the keypad's Enter, and hold
        // Shift over a letter and a digit, of which only the letter changes.
        const char* keys;  // xdotool words
        const char* call;
        // What the input must return. With a limit of 3 the fourth letter is dropped, with a limit
        // of 0 the line stays empty, and BackSpace on an empty line does nothing.
        const char* line;
    } cases[] = {
        {"key --delay 120 a b c d Return", "input(0, 0, 3)", "abc"},
        {"keydown Shift_L sleep 0.2 key --delay 120 a 1 sleep 0.2 keyup Shift_L key Return", "input(0, 8, 5)", "A1"},
        {"key --delay 120 KP_7 KP_Add KP_Enter", "input(0, 16, 5)", "7+"},
        {"key --delay 120 BackSpace a BackSpace b Return", "input(0, 24, 5)", "b"},
        {"key --delay 120 a space slash Return", "input(0, 32, 5)", "a /"},
        {"key --delay 120 a Return", "input(0, 40, 0)", ""},
    };
    std::string script = typingPrelude(96, 64);
    std::string expected;
    for (const auto& c : cases) {
        // The typing is started first because it runs in the background while the input call
        // blocks. The brackets make an empty line show up as "[]".
        script += "typeKeys('" + std::string(c.keys) + "') print('[' .. " + c.call + " .. ']')\n";
        expected += "[" + std::string(c.line) + "]\n";
    }
    RunResult r = runOnDisplay(x, script);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.status, 0);
}

// After the input the screen is what it was, with the line drawn on it and
// no cursor: also pixels of the colour key and under a drawing alpha. (No
// input here begins with the key that ended the one before: a key pressed
// again before its release reaches SDL counts as held, not pressed.)
TEST(Text, InputLeavesTheScreenWithTheLine) {
    Xvfb x;
    ASSERT_TRUE(x.running());
    // The box sits at columns 40 to 47. The b typed at x 30 covers columns 30 to 37, and the cell
    // after it, 38 to 45, takes in the sampled pixel (44, 4), so a cursor left there or a
    // background badly put back would change its colour.
    RunResult r = runOnDisplay(x, typingPrelude(64, 32) + cellPrinter() +
                                      "backcolour(0, 0, 40) cls() colour(255, 0, 255) fillbox(40, 0, 47, 7)\n"
                                      "colour(255, 0, 0) setcursortype('block') keys('a Return')\n"
                                      "print(input(8, 16, 4))\n"
                                      "cell(8, 16) cell(16, 16)\n"
                                      "print(screenred(44, 4), screengreen(44, 4), screenblue(44, 4))\n"
                                      "alphachannel(128) keys('b Return') input(30, 0, 4)\n"
                                      "print(screenred(44, 4), screengreen(44, 4), screenblue(44, 4), screenblue(2, 2))\n");
    // First the returned line, then the cell with the a, then the cell after it, which must be
    // empty because the block cursor is gone. The last 40 is the blue of the background at (2, 2),
    // unchanged by the input under alpha 128.
    EXPECT_EQ(r.out, "a\n" + std::string(
                                 "........\n"
                                 "........\n"
                                 ".####...\n"
                                 "....##..\n"
                                 ".#####..\n"
                                 "##..##..\n"
                                 ".###.##.\n"
                                 "........\n") +
                         "........\n........\n........\n........\n........\n........\n........\n........\n"
                         "255\t0\t255\n255\t0\t255\t40\n");
}

TEST(Text, CloseRequestDuringInputEndsTheProgram) {
    Xvfb x;
    ASSERT_TRUE(x.running());
    // The flush matters because standard output is a pipe here and therefore buffered: the word
    // has to be out before the program ends inside the input call.
    const std::string ask = std::string("system('") + SEND_CLOSE_REQUEST + " ' .. window) print('asked') io.flush()\n";
    // Both line inputs are tried, the built-in font's and the bitmap font's. If either returned to
    // the script, "not reached" would be printed.
    for (const std::string call : {"input(0, 0, 5)", "bmpinput(0, 0, 5, bmpfont(createimage(8, 8), 1, 1, 'a'))"}) {
        RunResult r = runOnDisplay(x, typingPrelude(32, 32) + ask + "print(" + call + ", 'not reached')\n");
        EXPECT_EQ(r.out, "asked\n") << call;
        // Closing the window counts as a normal end. An input that ignored the request would run
        // into the time limit and give 137 instead.
        EXPECT_EQ(r.status, 0) << call;
    }
}

}  // namespace
}  // namespace vexo::test
