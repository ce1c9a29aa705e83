/*
 * Advances, draws and compacts a particle array in a single sweep. The public function picks the
 * shape once and calls an inlined pass with it as a constant, so the loop need not test it per
 * particle.
 */
#include "particle_loop.h"

#include <SDL/SDL_gfxPrimitives.h>
#include <math.h>

/* One loop per shape: the shape is a constant inside it. */
static inline __attribute__((always_inline)) void pass(struct c_particle_pool* pool, SDL_Surface* target,
                                                       enum c_particle_shape shape, Uint8 alpha) {
    long kept = 0;
    for (long i = 0; i < pool->count; ++i) {
        struct c_particle* p = &pool->particles[i];
        /* Taken before life is reduced: a particle with life 1 moves, is drawn and stays with life
           0; the next pass draws it unmoved and drops it. */
        int live = p->life > 0;
        if (live) {
            p->x += p->dx;
            p->y += p->dy;
            p->dx = (float)(p->dx * 1.001);
            p->dy = (float)(p->dy * 1.001);
            p->life -= 1;
        }
        Sint16 x = (Sint16)lrintf(p->x), y = (Sint16)lrintf(p->y);
        Uint8 r = (Uint8)p->red, g = (Uint8)p->green, b = (Uint8)p->blue;
        if (shape == c_dot)
            pixelRGBA(target, x, y, r, g, b, alpha);
        else
            filledCircleRGBA(target, x, y, (Sint16)p->size, r, g, b, alpha);
        /* kept never exceeds i, so this overwrites no particle still to be read. */
        if (live) pool->particles[kept++] = *p;
    }
    pool->count = kept;
}

void c_particle_pass(struct c_particle_pool* pool, SDL_Surface* target, enum c_particle_shape shape, Uint8 alpha) {
    if (shape == c_dot)
        pass(pool, target, c_dot, alpha);
    else
        pass(pool, target, c_fillcircle, alpha);
}
