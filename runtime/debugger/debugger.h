// The debugger a script runs under when VEXO_DEBUG names a Unix socket: the
// runtime connects to it before the script starts and speaks the Debug
// Adapter Protocol (docs/debugging.md). Without the variable nothing here
// installs anything.
#pragma once

#include <lua.hpp>

#include <string>

#include "debugger/chunk_sources.h"

namespace vexo::debugger {

// The script's origin as start-up knows it, taken before the runtime
// changes into the script's directory (a named script's path is relative
// to where it started). Empty, and nothing copied, without VEXO_DEBUG.
ScriptOrigin scriptOrigin(bool bound, const std::string& scriptPath, const std::string& scriptText, const std::string& exePath);

// With VEXO_DEBUG: connects, answers the debugger until it is configured,
// then watches L. Call after the script functions are registered, in the
// script's directory. A socket nothing listens at ends the process with
// one line and faultStatus.
void attachIfAsked(lua_State* L, ScriptOrigin origin);

// The protected call of the loaded chunk on top of L, with messageHandler
// (which must leave the message as it is) called where an error is raised.
// Attached with break on error, the error then stops there, before its
// message.
int runScript(lua_State* L, lua_CFunction messageHandler);

// The script ended by itself.
void scriptFinished();

}  // namespace vexo::debugger
