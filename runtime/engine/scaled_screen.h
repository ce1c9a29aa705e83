// The screen a script draws on, and the window that shows it. Unscaled (no
// VEXO_SCALE, or 1) they are one surface, SDL's video surface. Scaled, the
// script draws on a surface of the game's own size and each shown frame is
// copied into the window, every pixel an N x N block; the mouse is read and
// warped in game pixels.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

namespace vexo::engine {

// Reads VEXO_SCALE; a value that is no factor from 1 to 8 nor "auto" ends
// the process with one line.
void startScaling();

// The factor (or host::autoScale) used when VEXO_SCALE is not set: a bound
// game's stored one.
void setDefaultScale(int factor);

// The video mode for a game of width x height: windowed at the factor, or a
// full screen at the largest factor that fits it. Returns the surface the
// game draws on, null when SDL refused the mode. openScreen is the first
// after SDL_Init and settles an "auto" factor.
SDL_Surface* openScreen(int width, int height, int depth, Uint32 flags);
SDL_Surface* changeScreen(int width, int height, int depth, Uint32 flags);

// Frees what the screen holds beyond SDL's video surface.
void closeScreen();

// Shows the game's screen in the window (SDL_Flip, after the scaled copy).
void showScreen(SDL_Surface* screen);

// Window pixels to game pixels and back, for the pointer.
int32_t gameX(int windowX);
int32_t gameY(int windowY);
Uint16 windowX(Uint16 gameX);
Uint16 windowY(Uint16 gameY);

}  // namespace vexo::engine
