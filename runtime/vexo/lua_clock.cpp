#include "vexo/lua_clock.h"

#include <ctime>

#include "host/input_source.h"

namespace vexo {

namespace {

// Calls Lua's own function (upvalue 1) with the arguments on the stack. For
// the call it is put back in its place (upvalue 2 of the table upvalue 3), so
// an argument error names it as Lua's own would ("bad argument #1 to 'os.date'").
int callLuas(lua_State* L) {
    int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(3));
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_gettable(L, -2);  // os[name] as it is now: this function, as a rule
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_settable(L, -4);
    int placeholders = 2;  // the table and the saved field stay below the call
    lua_pushvalue(L, lua_upvalueindex(1));
    for (int i = 1; i <= arguments; ++i) lua_pushvalue(L, i);
    int status = lua_pcall(L, arguments, LUA_MULTRET, 0);
    int firstResult = arguments + placeholders + 1;
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushvalue(L, arguments + 2);
    lua_settable(L, arguments + 1);
    if (status != LUA_OK) {
        lua_settop(L, firstResult);
        return lua_error(L);
    }
    return lua_gettop(L) - firstResult + 1;
}

int time(lua_State* L) {
    if (!lua_isnoneornil(L, 1)) return callLuas(L);
    lua_pushnumber(L, static_cast<lua_Number>(host::source::systemSeconds()));
    return 1;
}

int date(lua_State* L) {
    if (lua_isnoneornil(L, 2)) {
        lua_settop(L, 1);
        lua_pushnumber(L, static_cast<lua_Number>(host::source::systemSeconds()));
    }
    return callLuas(L);
}

int clock(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(host::source::processorClock()) / static_cast<lua_Number>(CLOCKS_PER_SEC));
    return 1;
}

// The os table is on the top of the stack.
void route(lua_State* L, const char* name, lua_CFunction replacement) {
    lua_getfield(L, -1, name);
    lua_pushstring(L, name);
    lua_pushvalue(L, -3);
    lua_pushcclosure(L, replacement, 3);
    lua_setfield(L, -2, name);
}

}  // namespace

void routeLuaClocks(lua_State* L) {
    lua_getglobal(L, "os");
    if (lua_istable(L, -1)) {
        route(L, "time", time);
        route(L, "date", date);
        route(L, "clock", clock);
    }
    lua_pop(L, 1);
}

}  // namespace vexo
