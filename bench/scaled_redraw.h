// The redraw of a 640 x 480 game shown at 2x: the runtime's redraw against
// the plain C nearest-pixel copy of the same size, and SDL's own stretch.
#pragma once

#include "bench_table.h"

struct lua_State;

namespace bench {

inline constexpr int benchScale = 2;  // the factor the benchmark window is opened at

Case scaledRedrawCase(lua_State* runtime);

}  // namespace bench
