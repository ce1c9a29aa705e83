#include "engine/monofonts.h"

#include <sys/stat.h>

#include "engine/vexoengine.h"
#include "host/console.h"

namespace vexo::engine {

namespace {

bool fileExists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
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

}  // namespace vexo::engine
