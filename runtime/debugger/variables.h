// The variables of the held script: the scopes of a frame (Locals,
// Upvalues, Globals the script made), tables expanded lazily and in pages,
// and setVariable.
#pragma once

#include <lua.hpp>

#include "debugger/dap_channel.h"

namespace vexo::debugger {

// Remembers the globals present before the script starts (the libraries
// and the script functions), which the Globals scope leaves out.
void rememberLibraryGlobals(lua_State* L);

Json scopes(const Json& arguments);
Json variables(const Json& arguments);
// Fails with a message by throwing std::runtime_error.
Json setVariable(const Json& arguments);

// A variable's fields for the value at index of the held thread: value,
// type, and a reference when it can be expanded.
Json describedValue(lua_State* L, int index);

}  // namespace vexo::debugger
