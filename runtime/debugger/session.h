// The debugging session's life: the Lua state it watches, messages read
// while the script runs, the frame-shown notice, detaching and the end.
#pragma once

#include <lua.hpp>

namespace vexo::debugger {

// The script's main state while a debugger is attached; null otherwise.
lua_State* mainState();

// Connected and configured: from here the hooks watch L.
void beginSession(lua_State* L);

// Reads and answers what the debugger sent while the script runs.
void serveWhileRunning();

// The debugger is gone or let go: hooks off, the script runs on alone.
void detach();

// The script ended by itself: the end events say so with status 0.
void markNormalEnd();

}  // namespace vexo::debugger
