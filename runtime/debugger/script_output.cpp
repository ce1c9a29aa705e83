#include "debugger/script_output.h"

#include <cstdio>
#include <string>

#include "debugger/protocol.h"
#include "host/console.h"

namespace vexo::debugger {

namespace {

// Lua's own print, which writes piece by piece and flushes at the end of
// the line, with the line also sent.
int printAndSend(lua_State* L) {
    int count = lua_gettop(L);
    luaL_checkstack(L, count + 4, "too many values to print");
    lua_getglobal(L, "tostring");
    int tostring = lua_gettop(L);
    // The texts stay on the stack until the line is sent: no C++ object
    // lives across a call that may raise an error.
    for (int i = 1; i <= count; ++i) {
        lua_pushvalue(L, tostring);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        std::size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        if (!text) return luaL_error(L, "'tostring' must return a string to 'print'");
        if (i > 1) host::writeText("\t");
        host::writeText(std::string_view(text, length));
    }
    host::writeText("\n");
    std::fflush(stdout);
    std::string line;
    for (int i = 1; i <= count; ++i) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, tostring + i, &length);
        if (i > 1) line += '\t';
        line.append(text, length);
    }
    sendEvent("output", {{"category", "stdout"}, {"output", line + "\n"}});
    return 0;
}

}  // namespace

void routePrint(lua_State* L) {
    lua_pushcfunction(L, printAndSend);
    lua_setglobal(L, "print");
}

}  // namespace vexo::debugger
