#include "nearest_copy.h"

/* Inlined with a constant factor, the division is a shift: the copy is as
   fast as a plain loop over the target pixels gets. */
static inline void copy_at(const SDL_Surface* from, SDL_Surface* to, int factor) {
    const int width = from->w * factor, height = from->h * factor;
    for (int y = 0; y < height; ++y) {
        const Uint32* source = (const Uint32*)((const Uint8*)from->pixels + (y / factor) * from->pitch);
        Uint32* target = (Uint32*)((Uint8*)to->pixels + y * to->pitch);
        for (int x = 0; x < width; ++x) target[x] = source[x / factor];
    }
}

void c_nearest_copy(const SDL_Surface* from, SDL_Surface* to, int factor) {
    if (factor == 2) copy_at(from, to, 2);
    else copy_at(from, to, factor);
}
