#include "keyed_images.h"

#include <SDL/SDL_gfxPrimitives.h>

#include "engine/vexoengine.h"

namespace bench {

namespace {

using vexo::engine::screenSurface;

SDL_Surface* blankInScreenFormat(int w, int h) {
    const SDL_PixelFormat* f = screenSurface->format;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
}

// Keys the surface with magenta, converts it and blits the result once, so
// it is run-length encoded like an image a game has drawn.
SDL_Surface* keyedDisplayImage(SDL_Surface* drawn) {
    SDL_SetColorKey(drawn, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(screenSurface->format, 255, 0, 255));
    SDL_Surface* image = SDL_DisplayFormat(drawn);
    SDL_FreeSurface(drawn);
    SDL_BlitSurface(image, nullptr, screenSurface, nullptr);
    return image;
}

}  // namespace

SDL_Surface* checkerImage(int size, bool solidOnEven) {
    SDL_Surface* s = blankInScreenFormat(size, size);
    Uint32 key = SDL_MapRGB(s->format, 255, 0, 255), solid = SDL_MapRGB(s->format, 40, 200, 90);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
            SDL_FillRect(s, &r, ((x + y) % 2 == 0) == solidOnEven ? solid : key);
        }
    return keyedDisplayImage(s);
}

SDL_Surface* spriteImage() {
    SDL_Surface* s = blankInScreenFormat(32, 32);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 255));
    filledCircleRGBA(s, 15, 15, 14, 230, 180, 20, 255);
    return keyedDisplayImage(s);
}

}  // namespace bench
