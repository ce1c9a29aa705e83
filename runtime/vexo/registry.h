#pragma once

struct lua_State;

namespace vexo {

// Sets every script function as a global of L.
void registerScriptFunctions(lua_State* L);

}  // namespace vexo
