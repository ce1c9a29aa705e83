// The key rules of the line input, the cursor names and shapes, and the cell
// arithmetic of bitmap fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/bitmapfonts.h"
#include "engine/line_input.h"
#include "engine/pixels.h"
#include "engine/text.h"
#include "engine/vexoengine.h"
#include "engine/window.h"

namespace vexo::engine {
namespace {

// Shift matters for the letters a to z only. Keys 256 to 265 give the digits 0 to 9, so 265 is
// "9", and a key that types nothing gives an empty string.
TEST(LineInputRules, TypedText) {
    struct Case {
        int32_t key;
        bool shift;
        std::string typed;
    } cases[] = {
        {'a', false, "a"}, {'z', false, "z"}, {'q', true, "Q"},
        {' ', false, " "}, {' ', true, " "},
        {'!', false, "!"}, {'1', true, "1"}, {'A', false, "A"},  // 33 to 65: their own byte, shift or not
        {256, false, "0"}, {265, true, "9"},
        {266, false, "."}, {267, false, "/"}, {268, false, "*"}, {269, false, "-"}, {270, false, "+"},
        {0, false, ""}, {8, false, ""}, {13, false, ""}, {27, false, ""}, {66, false, ""}, {96, false, ""},
        {123, false, ""}, {271, false, ""}, {273, false, ""}, {304, true, ""}, {353, false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(typedText(c.key, c.shift), c.typed) << c.key << (c.shift ? " with shift" : "");
}

TEST(LineInputRules, KeysEditTheLine) {
    // Two different widths show whether backspace takes off the width of the character it drops:
    // 'm' then 'a' moves the cursor from 100 to 113, and the two backspaces take back 4, then 9.
    auto width = [](const std::string& ch) { return ch == "m" ? 9 : 4; };
    struct Case {
        const char* name;
        std::vector<int32_t> keys;
        int32_t maxlength;
        std::string text;
        int32_t cursorX;
    } cases[] = {
        {"a fourth letter finds no room", {'a', 'b', 'c', 'd'}, 3, "abc", 100 + 12},
        {"backspace on an empty line does nothing", {8, 8}, 3, "", 100},
        {"a, backspace, b", {'a', 8, 'b'}, 3, "b", 104},
        {"backspace moves back by the dropped character", {'m', 'a', 8, 8}, 5, "", 100},
        {"the cursor moves by each character's width", {'i', 'm'}, 5, "im", 113},
        {"keypad 7 then keypad plus", {263, 270}, 5, "7+", 108},
        {"maxlength 0 takes nothing", {'a', 256}, 0, "", 100},
        {"a negative maxlength takes nothing", {'a'}, -2147483647 - 1, "", 100},
        {"keys that type nothing", {13, 271, 27, 273, 0}, 5, "", 100},
    };
    for (const auto& c : cases) {
        // Every case starts with an empty line and the cursor at 100, so a cursorX of 100 at the
        // end means that nothing is left of the typed widths.
        LineEdit edit{std::string(), 100};
        for (int32_t key : c.keys) applyLineKey(edit, key, false, c.maxlength, width);
        EXPECT_EQ(edit.text, c.text) << c.name;
        EXPECT_EQ(edit.cursorX, c.cursorX) << c.name;
    }
}

// Names match in any letter case but only as a whole: "vertical " with its trailing space falls
// back to ctBlock, as do unknown and empty names.
TEST(LineInputRules, CursorTypeNames) {
    struct Case {
        const char* name;
        TCursor type;
    } cases[] = {
        {"BLOCK", ctBlock},       {"vertical", ctVertical}, {"Horizontal", ctHorizontal},
        {"underline", ctBlock},   {"", ctBlock},            {"vertical ", ctBlock},
    };
    for (const auto& c : cases) EXPECT_EQ(cursorTypeNamed(c.name), c.type) << c.name;
}

// The lit pixels of the screen, as "x,y" words in reading order.
std::string litPixels() {
    std::string lit;
    for (int y = 0; y < screenSurface->h; ++y)
        for (int x = 0; x < screenSurface->w; ++x)
            if (screenred(x, y) > 0) lit += std::to_string(x) + "," + std::to_string(y) + " ";
    return lit;
}

// Both corners are included, and the words have the form and order of litPixels, so the two
// strings compare directly. Joined spans must therefore be given from the top row down.
std::string span(int x0, int y0, int x1, int y1) {
    std::string words;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) words += std::to_string(x) + "," + std::to_string(y) + " ";
    return words;
}

TEST(LineInputRules, CursorShapes) {
    // SDL reads the driver names when it initialises, so they must be set before openwindow. The
    // dummy drivers need neither a display nor a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    openwindow(16, 12, 32, "");
    // litPixels looks at the red channel alone, so the cursor has to be drawn in a colour with red
    // in it.
    colour(255, 0, 0);
    struct Case {
        TCursor type;
        std::string lit;
    } cases[] = {
        {ctBlock, span(2, 3, 5, 7)},                          // (cx, cy) to (cx + w, cy + h)
        {ctVertical, span(2, 3, 3, 7)},                       // two columns at the left
        {ctHorizontal, span(2, 6, 5, 6) + span(2, 7, 5, 7)},  // rows cy + h - 1 and cy + h
    };
    for (const auto& c : cases) {
        // Without this the block drawn first would stay lit and hide the smaller shapes that
        // follow.
        clearscreen();
        cursorType = c.type;
        drawCellCursor(2, 3, 3, 4);
        EXPECT_EQ(litPixels(), c.lit) << static_cast<int>(c.type);
    }
    // cursorType is a global, so the block shape is put back for tests that run later in the same
    // process.
    cursorType = ctBlock;
    closewindow();
}

// The quotient is rounded to the nearest integer, with halves going to the even one: 100 / 8 is
// 12.5 and gives 12, while 7 / 2 is 3.5 and gives 4. A size far below the count gives a cell of 0.
TEST(BitmapFontCells, CellSizes) {
    struct Case {
        int32_t size, count, cell;
    } cases[] = {
        {128, 16, 8}, {48, 3, 16}, {100, 8, 12}, {100, 3, 33}, {36, 8, 4}, {20, 8, 2}, {5, 2, 2}, {7, 2, 4}, {1, 3, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(cellSize(c.size, c.count), c.cell) << c.size << " / " << c.count;
}

// A later position overwrites an earlier one, so 'A', at 0 and 3, gives 3. The index is the byte
// as an unsigned value, which puts \xe9 at 0xe9 even where char is signed; absent characters hold
// -1.
TEST(BitmapFontCells, FaceCellsNameTheLastOccurrence) {
    TFaceCells cells = faceCells("ABCA \xe9");
    EXPECT_EQ(cells['A'], 3);
    EXPECT_EQ(cells['B'], 1);
    EXPECT_EQ(cells[' '], 4);
    EXPECT_EQ(cells[0xe9], 5);
    EXPECT_EQ(cells['D'], -1);
}

}  // namespace
}  // namespace vexo::engine
