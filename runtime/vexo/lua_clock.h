// While a session is recorded or replayed, Lua's own clock readings (os.time
// and os.date without a time, os.clock) go through the host's input source
// too, so a script seeding math.random from os.time replays exactly.
#pragma once

#include <lua.hpp>

namespace vexo {

// Replaces os.time, os.date and os.clock of the state by functions that read
// the clocks through the input source and otherwise do what Lua's do.
void routeLuaClocks(lua_State* L);

}  // namespace vexo
