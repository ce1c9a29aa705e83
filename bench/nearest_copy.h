/* A nearest-pixel scale by a whole factor written as plain C, every target
   pixel read from the source pixel it covers: the floor of the runtime's
   scaled redraw. */
#ifndef BENCH_NEAREST_COPY_H
#define BENCH_NEAREST_COPY_H

#include <SDL/SDL.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Scales the 32-bit surface from into to, which is factor times its size. */
void c_nearest_copy(const SDL_Surface* from, SDL_Surface* to, int factor);

#ifdef __cplusplus
}
#endif

#endif
