/*
 * Holds one font sheet and uses it to draw and measure script text. loadmonofont makes the sheet,
 * and the drawing and measuring calls reach it through loadedFont, which reports an engine error
 * until a load has got that far. monoinput adds no drawing of its own: it hands these same calls
 * to the shared line input.
 */
#include "engine/monofonts.h"

#include <memory>

#include "engine/engine_error.h"
#include "engine/engine_messages.h"
#include "engine/line_input.h"
#include "engine/sdlmonofonts.h"
#include "engine/vexoengine.h"
#include "host/console.h"
#include "host/directories.h"

namespace vexo::engine {

namespace {

std::unique_ptr<TMonoFontSheet> monoFont;
bool monoFontLoaded = false;

// The error call must not return here, because monoFont is null until the first load.
TMonoFontSheet& loadedFont() {
    if (!monoFontLoaded) engineError(errNoMonoFont);
    return *monoFont;
}

}  // namespace

void loadmonofont(const std::string& filename) {
    requireWindow();
    if (!host::fileexists(filename)) {
        host::writeMessageLine(message::monoFontFileNotFound);
        return;
    }
    if (!monoFontLoaded) {
        monoFont = std::make_unique<TMonoFontSheet>();
        monoFontLoaded = true;
    }
    monoFont->Load(filename);
}

void monotext(int32_t x, int32_t y, const std::string& text) {
    TMonoFontSheet& font = loadedFont();
    // The screen surface changes with the video mode, so the font is pointed
    // at the current one for every call.
    font.setTarget(screenSurface);
    // The raw pixel value depends on the surface's format, so the colour is mapped again after
    // each change of target.
    font.setDrawColour(SDL_MapRGB(screenSurface->format, drawColour.r, drawColour.g, drawColour.b));
    font.Draw(x, y, text);
}

int32_t monowidth(const std::string& text) { return loadedFont().TextWidth(text); }

int32_t monoheight() { return loadedFont().TextHeight(); }

void releaseMonoFont() {
    monoFont.reset();
    monoFontLoaded = false;
}

std::string monoinput(int32_t x, int32_t y, int32_t maxlength) {
    refuseInputOnImage();
    LineInputStyle style;
    style.characterWidth = [](const std::string& character) { return monowidth(character); };
    style.drawText = [](int32_t tx, int32_t ty, const std::string& text) { monotext(tx, ty, text); };
    style.drawCursor = [](int32_t cx, int32_t cy) { drawBarCursor(cx, cy, monoheight()); };
    return runLineInput(x, y, maxlength, style);
}

}  // namespace vexo::engine
