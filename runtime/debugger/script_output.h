// The script's print while a debugger is attached: the same bytes on
// standard output, and the same text to the debugger as an output event.
#pragma once

#include <lua.hpp>

namespace vexo::debugger {

void routePrint(lua_State* L);

}  // namespace vexo::debugger
