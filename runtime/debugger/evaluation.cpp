/*
 * Evaluates an expression in a Lua thread of its own, E, against a frame of another thread, T. The
 * chunk gets an empty table as _ENV, whose metamethods carry T and the frame's level as upvalues
 * and move values between the two stacks by name. E has its own call stack, so running code there
 * does not shift the levels of T. guardHook limits the work through two counters that
 * pushEvaluatedAt resets, so they serve one evaluation at a time.
 */
#include "debugger/evaluation.h"

#include <cstring>
#include <stdexcept>

#include "debugger/frames.h"
#include "debugger/variables.h"

namespace vexo::debugger {

namespace {

// An evaluation stops after this many count hooks of 1000 instructions.
constexpr int longestEvaluation = 2000;
int countsLeft = 0;
int callsSeen = 0;

lua_State* targetOf(lua_State* E) { return static_cast<lua_State*>(lua_touserdata(E, lua_upvalueindex(1))); }
int levelOf(lua_State* E) { return static_cast<int>(lua_tointeger(E, lua_upvalueindex(2))); }

// The innermost local of that name at the level, or 0.
int localNumber(lua_State* T, lua_Debug& ar, const char* name) {
    // A later local shadows an earlier one of the same name, so the search keeps the last match:
    // with x as locals 1 and 3, the result is 3.
    int found = 0;
    for (int n = 1;; ++n) {
        const char* local = lua_getlocal(T, &ar, n);
        if (!local) break;
        lua_pop(T, 1);
        if (std::strcmp(local, name) == 0) found = n;
    }
    return found;
}

// The upvalue of that name of the function pushed on T, or 0.
int upvalueNumber(lua_State* T, const char* name) {
    for (int n = 1;; ++n) {
        const char* upvalue = lua_getupvalue(T, -1, n);
        if (!upvalue) return 0;
        lua_pop(T, 1);
        if (std::strcmp(upvalue, name) == 0) return n;
    }
}

// __index of the environment: a local, an upvalue, then a global.
int frameIndex(lua_State* E) {
    lua_State* T = targetOf(E);
    lua_Debug ar;
    // Only a real string counts as a name: lua_tostring would convert a number key in place and so
    // change the key used on the globals below.
    const char* name = lua_type(E, 2) == LUA_TSTRING ? lua_tostring(E, 2) : nullptr;
    if (name && lua_checkstack(T, 4) && lua_getstack(T, levelOf(E), &ar)) {
        if (int n = localNumber(T, ar, name)) {
            lua_getlocal(T, &ar, n);
            lua_xmove(T, E, 1);
            return 1;
        }
        lua_getinfo(T, "f", &ar);
        int n = upvalueNumber(T, name);
        // The nil keeps the stack handling the same in both cases. n decides, not the value, so an
        // upvalue holding nil still hides a global of that name.
        if (n) lua_getupvalue(T, -1, n);
        else lua_pushnil(T);
        lua_remove(T, -2);
        lua_xmove(T, E, 1);
        if (n) return 1;
        lua_pop(E, 1);
    }
    // Raw access, so a metatable on the globals runs no script code and an undefined name reads as
    // nil.
    lua_rawgeti(E, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushvalue(E, 2);
    lua_rawget(E, -2);
    return 1;
}

// __newindex of the console's environment: the same places, written.
int frameNewIndex(lua_State* E) {
    lua_State* T = targetOf(E);
    lua_Debug ar;
    const char* name = lua_type(E, 2) == LUA_TSTRING ? lua_tostring(E, 2) : nullptr;
    if (name && lua_checkstack(T, 4) && lua_getstack(T, levelOf(E), &ar)) {
        if (int n = localNumber(T, ar, name)) {
            lua_pushvalue(E, 3);
            lua_xmove(E, T, 1);
            // Pops the value, which leaves T's stack as high as the script had it.
            lua_setlocal(T, &ar, n);
            return 0;
        }
        lua_getinfo(T, "f", &ar);
        if (int n = upvalueNumber(T, name)) {
            lua_pushvalue(E, 3);
            lua_xmove(E, T, 1);
            lua_setupvalue(T, -2, n);
            lua_pop(T, 1);
            return 0;
        }
        lua_pop(T, 1);
    }
    lua_rawgeti(E, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushvalue(E, 2);
    lua_pushvalue(E, 3);
    lua_rawset(E, -3);
    return 0;
}

int refuseAssignment(lua_State* E) { return luaL_error(E, "a watch cannot assign; use the console"); }

void guardHook(lua_State* E, lua_Debug* ar) {
    if (ar->event == LUA_HOOKCOUNT) {
        if (--countsLeft < 0) luaL_error(E, "the evaluation took too long");
        return;
    }
    if (callsSeen++ == 0) return;  // the expression itself
    // The hook fires before the function's body runs, so a refused call has had no effect. A name
    // lookup is itself a call, of frameIndex, and must pass; a metamethod function of the script
    // is refused like a direct call.
    lua_getinfo(E, "f", ar);
    bool lookup = lua_tocfunction(E, -1) == frameIndex;
    lua_pop(E, 1);
    if (!lookup) luaL_error(E, "a watch calls no function; use the console");
}

// The table must stay empty: Lua calls these metamethods only for absent keys.
void pushEnvironment(lua_State* E, lua_State* T, int level, Evaluation mode) {
    lua_newtable(E);
    lua_createtable(E, 0, 2);
    lua_pushlightuserdata(E, T);
    lua_pushinteger(E, level);
    lua_pushcclosure(E, frameIndex, 2);
    lua_setfield(E, -2, "__index");
    lua_pushlightuserdata(E, T);
    lua_pushinteger(E, level);
    if (mode == Evaluation::console) lua_pushcclosure(E, frameNewIndex, 2);
    else lua_pushcclosure(E, refuseAssignment, 2);
    lua_setfield(E, -2, "__newindex");
    lua_setmetatable(E, -2);
}

}  // namespace

void pushEvaluatedAt(lua_State* L, int level, const std::string& expression, Evaluation mode) {
    if (!lua_checkstack(L, 8)) throw std::runtime_error("no stack left to evaluate in");
    int top = lua_gettop(L);
    lua_State* E = lua_newthread(L);
    // The new thread takes L's hooks; an evaluation runs under its own only.
    lua_sethook(E, guardHook, LUA_MASKCOUNT | (mode == Evaluation::watch ? LUA_MASKCALL : 0), 1000);
    countsLeft = longestEvaluation;
    callsSeen = 0;
    std::string asValue = "return " + expression;
    int status = luaL_loadbufferx(E, asValue.data(), asValue.size(), "=(evaluation)", "t");
    // x + 1 compiles behind return; x = 5 does not, so the console compiles it again as written,
    // and a second failure reports the statement's own error.
    if (status != LUA_OK && mode == Evaluation::console) {
        lua_pop(E, 1);
        status = luaL_loadbufferx(E, expression.data(), expression.size(), "=(evaluation)", "t");
    }
    if (status == LUA_OK) {
        pushEnvironment(E, L, level, mode);
        // The one upvalue of a freshly loaded chunk is _ENV.
        lua_setupvalue(E, -2, 1);
        // One result is asked for: return 1, 2 gives 1, and a statement without a result gives
        // nil.
        status = lua_pcall(E, 0, 1, 0);
    }
    if (status != LUA_OK) {
        const char* message = lua_tostring(E, -1);
        // Copied before settop drops E, which owns the message.
        std::string text = message ? message : "error";
        lua_settop(L, top);
        throw std::runtime_error(text);
    }
    lua_xmove(E, L, 1);
    lua_remove(L, top + 1);
}

void pushEvaluated(lua_State* L, int frameId, const std::string& expression, Evaluation mode) {
    lua_Debug ar;
    if (!frameRecord(frameId, ar)) throw std::runtime_error("no such frame");
    // Frame id 3 is level 2. The check above looks at the held thread, so L must be that thread.
    pushEvaluatedAt(L, frameId - 1, expression, mode);
}

Json evaluate(const Json& arguments) {
    lua_State* L = heldThread();
    if (!L) throw std::runtime_error("the script is running");
    Evaluation mode = arguments.value("context", "") == "repl" ? Evaluation::console : Evaluation::watch;
    pushEvaluated(L, arguments.value("frameId", topFrameId()), arguments.value("expression", ""), mode);
    Json described = describedValue(L, -1);
    lua_pop(L, 1);
    Json answer{{"result", described["value"]}, {"type", described["type"]}, {"variablesReference", described["variablesReference"]}};
    if (described.contains("indexedVariables")) answer["indexedVariables"] = described["indexedVariables"];
    return answer;
}

}  // namespace vexo::debugger
