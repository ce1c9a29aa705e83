// The modal line input behind input, bmpinput and monoinput: the user types
// one line in the window, with a blinking cursor, until Return or keypad
// Enter. The loop owns the screen, the frame pacing and the event queue
// while it runs; each caller brings its own font through a LineInputStyle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vexo::engine {

// What sets one line input apart from another.
struct LineInputStyle {
    // The advance of a character: the cursor moves right by it when the
    // character is appended and left when it is dropped. It is also asked
    // once a pass for the pressed key's character, right after the key is
    // read, so a font that is missing is reported before anything is typed.
    std::function<int32_t(const std::string& character)> characterWidth;
    // Draws the text typed so far at (x, y) on the screen.
    std::function<void(int32_t x, int32_t y, const std::string& text)> drawText;
    // Draws the cursor at (cx, cy), the top-left of the next character's
    // place; called only while the cursor is visible.
    std::function<void(int32_t cx, int32_t cy)> drawCursor;
};

// Raises the input-on-image engine error while drawing goes to an image.
// Every line input makes this check first.
void refuseInputOnImage();

// Runs the loop at (x, y) for at most maxlength characters and returns the
// line typed, without the terminating key. The screen is saved first and
// restored at the end with the finished line drawn on it (no cursor) and
// shown. Needs the window (engine error -1 without one); the caller makes
// its own checks (refuseInputOnImage, its font) before.
std::string runLineInput(int32_t x, int32_t y, int32_t maxlength, const LineInputStyle& style);

// The cursor of input and bmpinput: cursorType's shape for a cell of w by h
// pixels at (cx, cy), in the drawing colour: a filled cell (ctBlock), a bar
// two pixels wide at its left (ctVertical) or two pixels high under it
// (ctHorizontal).
void drawCellCursor(int32_t cx, int32_t cy, int32_t w, int32_t h);
// The ctVertical shape alone: a bar two pixels wide from (cx, cy) down by h.
void drawBarCursor(int32_t cx, int32_t cy, int32_t h);

// The text that the key symbol types with or without shift: letters (upper
// case with shift), space, the symbols 33 to 65 as their own byte, the
// keypad digits and operators. Empty for every other key, Return and
// backspace included.
std::string typedText(int32_t key, bool shift);

// One key applied to the line: backspace drops the last character, a key
// that types text appends it while the line is shorter than maxlength; the
// cursor x moves by the character's width either way.
struct LineEdit {
    std::string text;
    int32_t cursorX = 0;
};
void applyLineKey(LineEdit& line, int32_t key, bool shift, int32_t maxlength,
                  const std::function<int32_t(const std::string&)>& characterWidth);

}  // namespace vexo::engine
