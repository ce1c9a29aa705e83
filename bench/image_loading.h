// Benchmark cases of loading images and of starting the runtime, each timed
// against its floor: the same work done by the libraries from C.
#pragma once

#include <vector>

#include <lua.hpp>

#include "bench_table.h"

namespace bench {

// Loads one picture, so the decoding helper runs before any timing.
void startDecodingHelper();

// loadimage of one small PNG, of one large PNG and of 200 small PNGs in a
// row, against IMG_Load from C.
std::vector<Case> imageLoadingCases(lua_State* runtime, lua_State* minimal);

// `vexo empty.lua` against a C program that maps the same five libraries.
Case startupCase();

}  // namespace bench
