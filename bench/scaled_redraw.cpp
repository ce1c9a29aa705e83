/*
 * Builds one benchmark case that enlarges the screen surface by benchScale in three ways: a C copy
 * loop, SDL's stretch, and redraw() called from a Lua loop. The two C variants write into software
 * surfaces of their own.
 */
#include "scaled_redraw.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <string>

#include "engine/vexoengine.h"
#include "lua_loops.h"
#include "minimal_bindings.h"
#include "nearest_copy.h"

namespace bench {

namespace {

namespace engine = vexo::engine;

// A surface benchScale times the screen's size, in the screen's format.
SDL_Surface* scaledTarget() {
    const SDL_PixelFormat* f = engine::screenSurface->format;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, engine::screenSurface->w * benchScale, engine::screenSurface->h * benchScale,
                                f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
}

}  // namespace

Case scaledRedrawCase(lua_State* runtime) {
    SDL_Surface* floorTarget = scaledTarget();
    SDL_Surface* stretchTarget = scaledTarget();
    // A mismatch only prints a note; the case is still built and returned.
    if (engine::screenSurface->format->BitsPerPixel != 32 || SDL_GetVideoSurface() == engine::screenSurface)
        std::printf("note: the screen is not a scaled 32-bit screen\n");
    const std::string call = "redraw()";
    // The lambdas copy the surface pointers, so both targets must stay allocated for as long as
    // the returned Case can run.
    return {"redraw 640x480 at 2x", 2'000, 20,
            {"nearest-pixel copy in a C loop", [floorTarget](long n) {
                 for (long i = 0; i < n; ++i) c_nearest_copy(engine::screenSurface, floorTarget, benchScale);
             }},
            {"SDL_SoftStretch of the screen", [stretchTarget](long n) {
                 // Null rectangles mean the whole of each surface.
                 for (long i = 0; i < n; ++i) SDL_SoftStretch(engine::screenSurface, nullptr, stretchTarget, nullptr);
             }},
            {"vexo redraw at VEXO_SCALE=2, Lua loop", luaLoop(runtime, call)},
            Goal::AtMostRawCTime, 1.2};
}

}  // namespace bench
