// 100,000 particles moved and drawn once a frame: the runtime's
// updateparticles against the same pass as a plain C loop, on pools made
// alike from one seed.
#pragma once

#include <lua.hpp>

#include "bench_table.h"

namespace bench {

// Fills the runtime's pool and two C pools alike and registers the C pass in
// the minimal state as updateparticles. shape is a setparticletype word:
// "dot" or "fillcircle".
Case particleCase(lua_State* runtime, lua_State* minimal, const char* shape);

}  // namespace bench
