// The breakpoints a debugger set, by source, and the quick questions the
// hooks ask of them: does this function hold one, is there one on this line.
#pragma once

#include <lua.hpp>

#include <string>
#include <vector>

#include "debugger/dap_channel.h"

namespace vexo::debugger {

struct Breakpoint {
    int id = 0;
    int line = 0;
    std::string condition;     // an expression; empty: always
    std::string hitCondition;  // "5", "==5", ">=5", ">5", "%5"; empty: every hit
    int hits = 0;
};

// Replaces the breakpoints of one source (the arguments of setBreakpoints)
// and gives the breakpoints for the response.
Json setBreakpoints(const Json& arguments);

bool anyBreakpoints();

// Whether the function of the activation record holds a breakpoint line of
// its own (not one of a function inside it). Asked on every call while
// breakpoints exist, so answered from a cache after the first time.
bool holdsBreakpoint(lua_State* L, lua_Debug* ar);

// The breakpoint at the activation's current line, or null.
Breakpoint* breakpointAt(lua_State* L, lua_Debug* ar);

// A hit of a breakpoint whose condition held: counts it and says whether
// the hit condition lets it stop.
bool countHit(Breakpoint& breakpoint);

}  // namespace vexo::debugger
