// The script's mono font: one TMonoFontSheet, loaded while the window is
// open, drawing on the screen in the drawing colour.
#pragma once

#include <cstdint>
#include <string>

namespace vexo::engine {

// Loads the sheet (a later call reloads the same font); a missing file gives
// a message and changes nothing. Needs the window.
void loadmonofont(const std::string& filename);

// Draws the text at (x, y) on the screen, also while drawing goes to an
// image, in drawColour without alpha.
void monotext(int32_t x, int32_t y, const std::string& text);

// The line input of the mono font, with a two-pixel vertical bar as cursor.
std::string monoinput(int32_t x, int32_t y, int32_t maxlength);

int32_t monowidth(const std::string& text);
int32_t monoheight();

// The window's share of closing: frees the font, which then counts as not
// loaded.
void releaseMonoFont();

}  // namespace vexo::engine
