/* The particle pass written as a plain C loop: the floor the runtime's
   updateparticles is measured against. */
#ifndef BENCH_PARTICLE_LOOP_H
#define BENCH_PARTICLE_LOOP_H

#include <SDL/SDL.h>

#ifdef __cplusplus
extern "C" {
#endif

struct c_particle {
    float x, y, dx, dy;
    int life, size, red, green, blue;
};

struct c_particle_pool {
    struct c_particle* particles;
    long count;
};

enum c_particle_shape { c_dot, c_fillcircle };

/* Moves the live particles, draws every one on target, then drops those that
   were out of life at the start, keeping the others in order. */
void c_particle_pass(struct c_particle_pool* pool, SDL_Surface* target, enum c_particle_shape shape, Uint8 alpha);

#ifdef __cplusplus
}
#endif

#endif
