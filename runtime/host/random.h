// The pseudo-random generator behind rnd: MT19937, seeded once at start-up.
#pragma once

#include <cstdint>

namespace vexo::host {

void seedRandom(uint32_t seed);
// The generator's next 32-bit output divided by 2^32: in [0, 1).
double nextRandom();

}  // namespace vexo::host
