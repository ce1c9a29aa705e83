// Sprite animations: a sheet of equally sized frames that redraw steps
// through. Animations are numbered from 0 in order of creation and last for
// the whole process.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

namespace vexo::engine {

// The new animation's number. A null image, or a grid that has no cells or
// more than 32 bits can number, makes no animation and gives -1.
int32_t spriteanimation(SDL_Surface* image, int32_t lines, int32_t rows, int32_t timer, int32_t direction);
// A new image holding the current frame; the caller owns it.
SDL_Surface* spriteframe(int32_t animationNumber);
int32_t framenumber(int32_t animationNumber);
void setanimationspeed(int32_t animationNumber, int32_t speed);

// Advances every animation by one frame period; run by redraw.
void animationStep();

}  // namespace vexo::engine
