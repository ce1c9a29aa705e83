// Lua states for the benchmarks and Lua loops timed in them.
#pragma once

#include <functional>
#include <string>

#include <lua.hpp>

namespace bench {

// A state with the standard libraries and every script function of vexo.
lua_State* newRuntimeState();

// A state with the standard libraries and the minimal bindings only.
lua_State* newMinimalState();

// Sets a global light userdata: an image's handle (engine::handleOf) for the
// runtime's loops, its address for the minimal bindings.
void setHandle(lua_State* L, const char* name, void* handle);

// Compiles "for i = 1, n do <call> end" once; the returned work runs it
// with the n it is given.
std::function<void(long)> luaLoop(lua_State* L, const std::string& call);

}  // namespace bench
