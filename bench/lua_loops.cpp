/*
 * Creates the two kinds of Lua state and turns a Lua expression into work that can be timed.
 * Compilation happens once in luaLoop, so a timed block holds only the loop and its calls.
 */
#include "lua_loops.h"

#include <cstdio>
#include <cstdlib>

#include "minimal_bindings.h"
#include "vexo/registry.h"

namespace bench {

lua_State* newRuntimeState() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    vexo::registerScriptFunctions(L);
    return L;
}

lua_State* newMinimalState() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    registerMinimalBindings(L);
    return L;
}

void setHandle(lua_State* L, const char* name, void* handle) {
    lua_pushlightuserdata(L, handle);
    lua_setglobal(L, name);
}

std::function<void(long)> luaLoop(lua_State* L, const std::string& call) {
    // The count arrives as the chunk's argument, and call may use the loop variable i.
    const std::string chunk = "local n = ... for i = 1, n do " + call + " end";
    if (luaL_loadstring(L, chunk.c_str()) != LUA_OK) {
        std::printf("bench chunk does not compile: %s\n", lua_tostring(L, -1));
        std::exit(1);
    }
    // The registry reference keeps the compiled function from being collected; it is valid only in
    // L.
    int reference = luaL_ref(L, LUA_REGISTRYINDEX);
    return [L, reference](long n) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
        lua_pushinteger(L, n);
        // The call pops function and argument and asks for no results, so the stack does not grow
        // between blocks.
        if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
            std::printf("bench chunk failed: %s\n", lua_tostring(L, -1));
            std::exit(1);
        }
    };
}

}  // namespace bench
