// The hooks of an attached debugger. The count hook (every 1000
// instructions) lets the debugger's messages in while the script runs, for
// pause and breakpoints set on the way. The call and return hooks exist only
// while breakpoints do or a step runs; they turn the line hook on in the
// functions that hold a breakpoint and while stepping, and off elsewhere.
#pragma once

#include <lua.hpp>

namespace vexo::debugger {

enum class Step { none, in, over, out };

void installHooks(lua_State* L);
void removeHooks(lua_State* L);

// After the breakpoints changed: hooks as they now need to be for L, whose
// running function (if any) is `running`.
void updateHooks(lua_State* L, lua_Debug* running);

// The step the script makes when it runs on from a hold in L.
void startStep(lua_State* L, Step step);
void requestPause();
bool pauseRequested();
void clearPause();

// Whether the debugger's messages are due to be read (a cheap clock check).
bool messagesDue();

}  // namespace vexo::debugger
