#include "engine/monofonts.h"

#include <sys/stat.h>

#include "engine/line_input.h"
#include "engine/primitives.h"
#include "engine/vexoengine.h"
#include "host/console.h"

namespace vexo::engine {

namespace {

bool fileExists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// Coordinates wrap like the 32-bit script integers they come from.
int32_t wrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

TMonoFontSheet& loadedFont() {
    if (!monoFontLoaded) engineError(errNoMonoFont);
    return *monoFont;
}

}  // namespace

void loadmonofont(const std::string& filename) {
    requireWindow();
    if (!fileExists(filename)) {
        host::writeLine("Monofont file not found!");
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
    font.setDrawColour(SDL_MapRGB(screenSurface->format, drawColour.r, drawColour.g, drawColour.b));
    font.Draw(x, y, text);
}

int32_t monowidth(const std::string& text) { return loadedFont().TextWidth(text); }

int32_t monoheight() { return loadedFont().TextHeight(); }

std::string monoinput(int32_t x, int32_t y, int32_t maxlength) {
    refuseInputOnImage();
    LineInputStyle style;
    style.characterWidth = [](const std::string& character) { return monowidth(character); };
    style.drawText = [](int32_t tx, int32_t ty, const std::string& text) { monotext(tx, ty, text); };
    style.drawCursor = [](int32_t cx, int32_t cy) {
        int32_t bottom = wrappingAdd(cy, monoheight());
        line(cx, cy, cx, bottom);
        line(wrappingAdd(cx, 1), cy, wrappingAdd(cx, 1), bottom);
    };
    return runLineInput(x, y, maxlength, style);
}

}  // namespace vexo::engine
