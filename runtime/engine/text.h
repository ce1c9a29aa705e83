// Text output with SDL_gfx's built-in 8 by 8 font, the line input drawn with
// it, and the choice of the line-input cursor's shape.
#pragma once

#include <cstdint>
#include <string>

#include "engine/vexoengine.h"

namespace vexo::engine {

// Draws text at (x, y) on the drawing destination in the drawing colour and
// alpha; the cells' other pixels are left as they are.
void drawtext(int32_t x, int32_t y, const std::string& text);

// The line typed at (x, y), at most maxlength characters, with the built-in
// font and the cursor shape of cursorType.
std::string input(int32_t x, int32_t y, int32_t maxlength);

// "BLOCK", "VERTICAL" or "HORIZONTAL" in any case; anything else is ctBlock.
void setcursortype(const std::string& cursortype);
TCursor cursorTypeNamed(const std::string& name);

}  // namespace vexo::engine
