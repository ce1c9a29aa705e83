// A hold: the script stopped while the debugger looks at it. The window
// keeps its picture and answers a close request; the time held counts
// against no frame.
#pragma once

#include <lua.hpp>

#include <string>

namespace vexo::debugger {

// Tells the debugger the script stopped in L (levels from baseLevel on are
// the script's) and serves its requests until one lets the script run on.
void holdScript(lua_State* L, int baseLevel, const std::string& reason, const std::string& text = "", int breakpointId = 0);

// Called by the requests that let the script run on.
void runOn();

}  // namespace vexo::debugger
