/*
 * Draws test images through the engine or SDL and returns them after one blit to the screen. The
 * window must be open first, because the images take their format from the screen and are drawn on
 * it. Pixels left in magenta (255, 0, 255) are the transparent ones.
 */
#include "keyed_images.h"

#include <SDL/SDL_gfxPrimitives.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/images.h"
#include "engine/primitives.h"
#include "engine/vexoengine.h"
#include "engine/window.h"

namespace bench {

namespace engine = vexo::engine;

namespace {

// Draws the image once on the screen, which run-length encodes it.
SDL_Surface* drawnOnce(SDL_Surface* image) {
    engine::putimage(0, 0, image);
    return image;
}

}  // namespace

SDL_Surface* checkerImage(int size, bool solidOnEven) {
    SDL_Surface* image = engine::createimage(size, size);
    engine::startimagedraw(image);
    engine::colour(255, 0, 255);
    engine::fillbox(0, 0, size - 1, size - 1);
    engine::colour(40, 200, 90);
    // With solidOnEven, (0, 0) gets a dot and (1, 0) stays magenta; without it, the reverse.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (((x + y) % 2 == 0) == solidOnEven) engine::dot(x, y);
    engine::stopimagedraw();
    // The drawing colour is shared engine state; white matches the default colour of the minimal
    // bindings.
    engine::colour(255, 255, 255);
    return drawnOnce(image);
}

SDL_Surface* spriteImage() {
    const SDL_PixelFormat* f = engine::screenSurface->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 32, 32, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 255));
    filledCircleRGBA(s, 15, 15, 14, 230, 180, 20, 255);
    // The process id keeps the files of simultaneous runs apart.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vexo-bench-sprite-" + std::to_string(getpid()) + ".bmp");
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    SDL_Surface* image = engine::loadimage(path.string());
    std::filesystem::remove(path);
    return drawnOnce(image);
}

}  // namespace bench
