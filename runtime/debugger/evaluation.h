// Expressions over a frame of the held script: its locals, upvalues and the
// globals, for watches, hovers, breakpoint conditions and the console.
#pragma once

#include <lua.hpp>

#include <string>

#include "debugger/dap_channel.h"

namespace vexo::debugger {

// watch: reads only (no assignment, no function call); console: statements
// too, which may change variables and call functions.
enum class Evaluation { watch, console };

// Evaluates in level `level` of thread L and pushes the first result onto
// L; a failure (a compile error, an error raised, a forbidden call) throws
// std::runtime_error with Lua's message and leaves L as it was.
void pushEvaluatedAt(lua_State* L, int level, const std::string& expression, Evaluation mode);
// The same in a frame of the held script.
void pushEvaluated(lua_State* L, int frameId, const std::string& expression, Evaluation mode);

// The evaluate request; only the "repl" context may change anything.
Json evaluate(const Json& arguments);

}  // namespace vexo::debugger
