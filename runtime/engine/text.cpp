/*
 * Draws text in fixed 8-pixel cells and lets the user type a line in the same font. input supplies
 * callbacks for width, drawing and cursor and leaves the editing to runLineInput, so typed text
 * passes through drawtext and follows the shared target, colour and alpha. setcursortype stores
 * the cursor shape in the shared cursorType.
 */
#include "engine/text.h"

#include <SDL/SDL_gfxPrimitives.h>

#include "engine/engine_error.h"
#include "engine/line_input.h"
#include "engine/primitives.h"
#include "host/text.h"

namespace vexo::engine {

namespace {

constexpr int32_t builtInCellSize = 8;

}  // namespace

void drawtext(int32_t x, int32_t y, const std::string& text) {
    requireWindow();
    SDL_Surface* target = drawingSurface();
    // While image drawing is on with no target image set, there is no surface and nothing is
    // drawn.
    if (!target) return;
    stringRGBA(target, toCoordinate(x), toCoordinate(y), text.c_str(), drawColour.r, drawColour.g, drawColour.b, drawAlpha);
}

std::string input(int32_t x, int32_t y, int32_t maxlength) {
    refuseInputOnImage();
    LineInputStyle style{
        [](const std::string&) { return builtInCellSize; },
        [](int32_t atX, int32_t atY, const std::string& text) { drawtext(atX, atY, text); },
        [](int32_t cx, int32_t cy) { drawCellCursor(cx, cy, builtInCellSize, builtInCellSize); },
    };
    return runLineInput(x, y, maxlength, style);
}

TCursor cursorTypeNamed(const std::string& name) {
    std::string upper = host::uppercase(name);
    if (upper == "BLOCK") return ctBlock;
    if (upper == "HORIZONTAL") return ctHorizontal;
    if (upper == "VERTICAL") return ctVertical;
    return ctBlock;
}

void setcursortype(const std::string& cursortype) { cursorType = cursorTypeNamed(cursortype); }

}  // namespace vexo::engine
