// The held script's stack: which thread, from which level the debugger's
// frames start, and the stackTrace request over it. A frame's id is its
// Lua level + 1, valid while the script is held.
#pragma once

#include <lua.hpp>

#include "debugger/dap_channel.h"

namespace vexo::debugger {

// The script is held in L; levels below baseLevel are the debugger's own.
void holdStack(lua_State* L, int baseLevel);
void releaseStack();

lua_State* heldThread();
int topFrameId();

// The activation record of a frame, or false when there is no such frame.
bool frameRecord(int frameId, lua_Debug& ar);

Json stackTrace(const Json& arguments);

// The bound script's text for the "source" request.
Json sourceText(const Json& arguments);

}  // namespace vexo::debugger
