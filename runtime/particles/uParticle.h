// The particle system: one pool for the whole run, filled in bursts and
// moved and drawn once a frame through the engine's drawing operations.
// The pool does not need the window; drawing particles does.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <string>

namespace vexo::particles {

// A burst of number particles at (px, py) living up to cycle updates. A
// number below 1 adds nothing, and so does a burst that would take the pool
// past 16777216 particles or past the memory there is.
void createparticles(int32_t px, int32_t py, int32_t number, int32_t cycle, int32_t red, int32_t green, int32_t blue);
void updateparticles();
void resetparticles();
// flag "random" or "normal" in any case; any other flag changes nothing.
void setparticlesize(int32_t size, const std::string& flag);
// "fillcircle", "circle", "fillbox", "box", "dot" or "image" in any case.
void setparticletype(const std::string& type);
// The image drawn for the image type; not copied, and drawn no more once it
// is freed.
void setparticleimage(SDL_Surface* image);

}  // namespace vexo::particles
