// Script positions after the runtime's own messages: when the environment
// variable VEXO_SCRIPT_POSITIONS is "1" (the IDE sets it), each message about
// a failed call is followed by the line "name.lua:12: in function 'f'" naming
// where the script made the call, in the form of Lua's own tracebacks.
#pragma once

#include <string>

#include <lua.hpp>

namespace vexo {

// Installs the host's call note when the variable asks for it.
void installCallPositions();

// The script position of the call running in L as one line with its line
// end: the innermost Lua function on L's stack that has a current line;
// empty when there is none.
std::string callPosition(lua_State* L);

}  // namespace vexo
