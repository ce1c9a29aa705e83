/*
 * Copies the registry's entries into a sorted list and answers questions about Lua by asking Lua
 * itself. Each question gets a fresh interpreter state, closed before the answer is returned, so
 * no call affects another.
 */
#include "registered_functions.h"

#include <algorithm>

#include <lua.hpp>

#include "vexo/registry.h"

namespace vexo::reference {

std::vector<RegisteredFunction> registeredFunctions() {
    std::vector<RegisteredFunction> functions;
    for (const ScriptFunction& f : scriptFunctions()) functions.push_back({f.name, f.usage, static_cast<std::size_t>(f.parameterCount)});
    std::sort(functions.begin(), functions.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return functions;
}

std::string luaSyntaxError(const std::string& code) {
    lua_State* L = luaL_newstate();
    std::string message;
    // The message is copied because closing the state frees Lua's own string.
    if (luaL_loadstring(L, code.c_str()) != LUA_OK) message = lua_tostring(L, -1);
    lua_close(L);
    return message;
}

bool isStandardLuaName(const std::string& dottedName) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_pushglobaltable(L);
    std::size_t start = 0;
    bool found = true;
    // Each round looks up one part in the value on top of the stack. "print.x" fails in the second
    // round, as print is no table.
    while (found) {
        std::size_t dot = dottedName.find('.', start);
        std::string part = dottedName.substr(start, dot - start);
        found = lua_type(L, -1) == LUA_TTABLE;
        if (found) {
            lua_getfield(L, -1, part.c_str());
            found = !lua_isnil(L, -1);
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    lua_close(L);
    return found;
}

}  // namespace vexo::reference
