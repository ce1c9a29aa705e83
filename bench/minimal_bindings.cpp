/*
 * Implements script functions as thin Lua C functions that read their arguments and go almost
 * straight to SDL or SDL_gfx. The drawing ones share the target and colour variables of the
 * header, so minimalTarget must be set before a script draws. The pixel collision scan is also
 * callable from C, which lets a benchmark time it with and without Lua.
 */
#include "minimal_bindings.h"

#include <SDL/SDL_gfxPrimitives.h>

#include <algorithm>

#include "engine/pixels.h"

namespace bench {

namespace {

int fillcircle(lua_State* L) {
    filledCircleRGBA(minimalTarget, static_cast<Sint16>(lua_tonumber(L, 1)), static_cast<Sint16>(lua_tonumber(L, 2)),
                     static_cast<Sint16>(lua_tonumber(L, 3)), minimalRed, minimalGreen, minimalBlue, minimalAlpha);
    return 0;
}

int boxcoll(lua_State* L) {
    auto n = [L](int i) { return static_cast<long long>(lua_tonumber(L, i)); };
    long long x1 = n(1), y1 = n(2), w1 = n(3), h1 = n(4), x2 = n(5), y2 = n(6), w2 = n(7), h2 = n(8);
    // Touching edges count as contact: a box at x 0 of width 10 meets one at x 10, since 0 + 10 >=
    // 10.
    lua_pushboolean(L, x2 + w2 >= x1 && x1 + w1 >= x2 && y2 + h2 >= y1 && y1 + h1 >= y2);
    return 1;
}

int timerticks(lua_State* L) {
    lua_pushinteger(L, static_cast<int32_t>(SDL_GetTicks()));
    return 1;
}

int putimage(lua_State* L) {
    // Only the position matters to the blit; SDL writes the clipped size back, so the rectangle is
    // made anew for each call.
    SDL_Rect destination{static_cast<Sint16>(lua_tonumber(L, 1)), static_cast<Sint16>(lua_tonumber(L, 2)), 0, 0};
    SDL_Surface* image = static_cast<SDL_Surface*>(lua_touserdata(L, 3));
    SDL_SetAlpha(image, SDL_SRCALPHA | SDL_RLEACCEL, minimalAlpha);
    SDL_UpperBlit(image, nullptr, minimalTarget, &destination);
    return 0;
}

int pixelcoll(lua_State* L) {
    auto n = [L](int i) { return static_cast<int32_t>(lua_tonumber(L, i)); };
    lua_pushboolean(L, pixelcollLockingPerPixel(static_cast<SDL_Surface*>(lua_touserdata(L, 1)), n(2), n(3),
                                                static_cast<SDL_Surface*>(lua_touserdata(L, 4)), n(5), n(6), n(7)));
    return 1;
}

// x and y are relative to the surface and must lie inside it. Locking a run-length encoded surface
// decodes it and unlocking encodes it again, so that cost falls on every pixel read.
bool emptyPixel(SDL_Surface* s, int32_t x, int32_t y) {
    bool lock = SDL_MUSTLOCK(s);
    if (lock) SDL_LockSurface(s);
    bool empty = vexo::engine::PixelView(s).raw(x, y) == s->format->colorkey;
    if (lock) SDL_UnlockSurface(s);
    return empty;
}

}  // namespace

void registerMinimalBindings(lua_State* L) {
    lua_register(L, "fillcircle", fillcircle);
    lua_register(L, "boxcoll", boxcoll);
    lua_register(L, "putimage", putimage);
    lua_register(L, "pixelcoll", pixelcoll);
    lua_register(L, "timerticks", timerticks);
}

bool pixelcollLockingPerPixel(SDL_Surface* a, int32_t ax, int32_t ay, SDL_Surface* b, int32_t bx, int32_t by,
                              int32_t skip) {
    // Right and bottom edges are inclusive: x 10 and width 64 end at 73.
    int32_t aR = ax + a->w - 1, aB = ay + a->h - 1, bR = bx + b->w - 1, bB = by + b->h - 1;
    if (bR < ax || aR < bx || bB < ay || aB < by) return false;
    int32_t left = std::max(ax, bx), right = std::min(aR, bR), top = std::max(ay, by), bottom = std::min(aB, bB);
    // skip must be at least 1 for the loops to advance. Larger steps test fewer pixels and can
    // miss a small contact. Subtracting each image's position turns screen coordinates into its
    // own, and b is read only where a is solid.
    for (int32_t y = top; y <= bottom; y += skip)
        for (int32_t x = left; x <= right; x += skip)
            if (!emptyPixel(a, x - ax, y - ay) && !emptyPixel(b, x - bx, y - by)) return true;
    return false;
}

}  // namespace bench
