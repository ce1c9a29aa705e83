/*
 * Answers each component query with a complete pixel read: the script functions pass through
 * imagePixel, which calls requireWindow before pixelColour locks the surface, fetches the raw
 * value and splits it. Nothing is kept between calls, so asking for all four components of one
 * pixel locks and reads four times.
 */
#include "engine/pixels.h"

#include "engine/engine_error.h"
#include "engine/vexoengine.h"

namespace vexo::engine {

PixelColour pixelColour(SDL_Surface* surface, int32_t x, int32_t y) {
    // The lock must come before the view, which copies the pixel pointer: SDL may set that pointer
    // only while the surface is locked.
    SurfaceReadLock lock(surface);
    PixelView view(surface);
    // This check also shields surface->format below, since a null surface has size 0 and contains
    // no point.
    if (!view.contains(x, y)) return {0, 0, 0, 0};
    PixelColour c;
    SDL_GetRGBA(view.raw(x, y), surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

namespace {

PixelColour imagePixel(int32_t x, int32_t y, SDL_Surface* image) {
    requireWindow();
    return pixelColour(image, x, y);
}

PixelColour screenPixel(int32_t x, int32_t y) { return imagePixel(x, y, screenSurface); }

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
