// The engine's shared context: the few variables several engine modules read
// and write. Everything else a module keeps is private to that module.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

namespace vexo::engine {

struct TColour {
    uint8_t r, g, b;
};

enum TCursor : uint8_t { ctBlock = 0, ctVertical = 1, ctHorizontal = 2 };

// The window and its screen, set by window.cpp; screenSurface changes with
// every video mode.
inline bool windowOpen = false;
inline SDL_Surface* screenSurface = nullptr;
inline int16_t windowWidth = 0;
inline int16_t windowHeight = 0;

// The pen every drawing module draws with: colour and alpha (window.cpp),
// whether new images get the colour key (images.cpp), the drawing target
// (images.cpp; closewindow releases it) and the line-input cursor's shape
// (text.cpp).
inline TColour drawColour{255, 255, 255};
inline uint8_t drawAlpha = 255;
inline bool colourKeyOn = true;
inline bool drawToImage = false;
inline SDL_Surface* targetSurface = nullptr;
inline TCursor cursorType = ctBlock;

// The drawing destination: the target image while image drawing is on.
inline SDL_Surface* drawingSurface() { return drawToImage ? targetSurface : screenSurface; }

}  // namespace vexo::engine
