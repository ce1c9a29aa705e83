// Script positions after the runtime's own messages: each message about a
// failed call is followed by the line "name.lua:12: in function 'f'" naming
// where the script made the call, in the form of Lua's own tracebacks: on
// standard error, or on standard output when the environment variable
// VEXO_SCRIPT_POSITIONS is "1" (the IDE sets it); "0" leaves them out. A
// message about a file names the file, the reason and "name.lua:12" on
// standard error instead.
#pragma once

#include <string>

#include <lua.hpp>

namespace vexo {

// Installs the host's script positions as the variable asks.
void installCallPositions();

// The script position of the call running in L as one line with its line
// end: the innermost Lua function on L's stack that has a current line;
// empty when there is none.
std::string callPosition(lua_State* L);

}  // namespace vexo
