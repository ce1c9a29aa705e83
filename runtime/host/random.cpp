/*
 * Keeps one process-wide generator that seeding restarts and each draw advances by one output.
 */
#include "host/random.h"

#include <random>

namespace vexo::host {

namespace {
std::mt19937 generator;
}

void seedRandom(uint32_t seed) { generator.seed(seed); }

double nextRandom() { return static_cast<double>(generator()) / 4294967296.0; }

}  // namespace vexo::host
