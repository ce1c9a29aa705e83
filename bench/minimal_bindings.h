// The realistic ceiling for a host function: one bare lua_CFunction per case
// that reads its arguments and makes the same SDL or SDL_gfx calls, with no
// count check and no conversion rules.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include <lua.hpp>

namespace bench {

// What the minimal bindings draw on and with.
inline SDL_Surface* minimalTarget = nullptr;
inline Uint8 minimalRed = 255, minimalGreen = 255, minimalBlue = 255, minimalAlpha = 255;

// Registers fillcircle, boxcoll, putimage, pixelcoll (the last one locking
// per pixel read) and timerticks under the runtime's names.
void registerMinimalBindings(lua_State* L);

// The image collision scan as first written: every pixel read locks and
// unlocks its surface when SDL requires it.
bool pixelcollLockingPerPixel(SDL_Surface* a, int32_t ax, int32_t ay, SDL_Surface* b, int32_t bx, int32_t by,
                              int32_t skip);

}  // namespace bench
