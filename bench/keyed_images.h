// Images for the benchmarks, made with the runtime's own functions: in the
// screen's display format, colour-keyed with run-length acceleration, and
// drawn once so that SDL has encoded them.
#pragma once

#include <SDL/SDL.h>

namespace bench {

// A size by size checkerboard: solid where (x + y) is even when solidOnEven,
// else where it is odd; the key colour everywhere else. Two such images of
// opposite parity overlap fully without touching.
SDL_Surface* checkerImage(int size, bool solidOnEven);

// A 32 by 32 sprite, a filled disc on the key colour, written as a BMP file
// and read back with loadimage.
SDL_Surface* spriteImage();

}  // namespace bench
