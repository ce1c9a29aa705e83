#include "engine/pixels.h"

#include "engine/vexoengine.h"

namespace vexo::engine {

TPixelColour pixelColour(SDL_Surface* surface, int32_t x, int32_t y) {
    if (!surface) return {0, 0, 0, 0};
    if (SDL_LockSurface(surface) != 0) return {0, 0, 0, 0};
    PixelView view(surface);
    bool inside = view.contains(x, y);
    uint32_t value = inside ? view.raw(x, y) : 0;
    SDL_UnlockSurface(surface);
    if (!inside) return {0, 0, 0, 0};
    TPixelColour c;
    SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

namespace {

TPixelColour screenPixel(int32_t x, int32_t y) {
    requireWindow();
    return pixelColour(screenSurface, x, y);
}

TPixelColour imagePixel(int32_t x, int32_t y, SDL_Surface* image) {
    requireWindow();
    return pixelColour(image, x, y);
}

}  // namespace

int32_t screenred(int32_t x, int32_t y) { return screenPixel(x, y).r; }
int32_t screengreen(int32_t x, int32_t y) { return screenPixel(x, y).g; }
int32_t screenblue(int32_t x, int32_t y) { return screenPixel(x, y).b; }
int32_t screenalpha(int32_t x, int32_t y) { return screenPixel(x, y).a; }

int32_t imagered(int32_t x, int32_t y, SDL_Surface* image) { return imagePixel(x, y, image).r; }
int32_t imagegreen(int32_t x, int32_t y, SDL_Surface* image) { return imagePixel(x, y, image).g; }
int32_t imageblue(int32_t x, int32_t y, SDL_Surface* image) { return imagePixel(x, y, image).b; }
int32_t imagealpha(int32_t x, int32_t y, SDL_Surface* image) { return imagePixel(x, y, image).a; }

}  // namespace vexo::engine
