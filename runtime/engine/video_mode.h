// Setting the video mode, with a way around SDL 1.2's dummy video driver.
#pragma once

#include <SDL/SDL.h>

namespace vexo::engine {

// SDL_SetVideoMode with the same arguments and result. On the dummy driver a
// depth that is no whole number of bytes (15, say) is opened at the next
// whole number of bytes and the screen then takes the pixel format SDL makes
// for the depth asked for: the screen a script sees is the same as on a real
// display, and SDL writes inside the driver's buffer.
SDL_Surface* setVideoMode(int width, int height, int depth, Uint32 flags);

}  // namespace vexo::engine
