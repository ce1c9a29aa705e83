/*
 * Learns usage texts by running the registered functions and capturing what they print. Names are
 * first collected from a Lua state in this process, then each function is called in a forked child
 * whose standard output is a pipe back to the parent. A crash, an exit or a hang therefore ends
 * only that child.
 */
#include "registry_probe.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <lua.hpp>

#include "host/descriptors.h"
#include "vexo/registry.h"

namespace vexo::reference {

namespace {

// A child still running after this many seconds is ended by the alarm signal, so a function that
// waits for input cannot stall the probe.
constexpr unsigned probeSeconds = 10;

std::vector<std::string> registeredNames() {
    lua_State* L = luaL_newstate();
    registerScriptFunctions(L);
    std::vector<std::string> names;
    lua_pushglobaltable(L);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        // lua_next needs the key left on the stack to find the next one, so only the value is
        // popped.
        lua_pop(L, 1);
        // The type is tested first because lua_tostring would change a numeric key in place and
        // confuse lua_next.
        if (lua_type(L, -1) == LUA_TSTRING) names.emplace_back(lua_tostring(L, -1));
    }
    lua_close(L);
    std::sort(names.begin(), names.end());
    return names;
}

[[noreturn]] void callWithoutArguments(const std::string& name, int output) {
    dup2(output, STDOUT_FILENO);
    close(output);
    // The drivers must be chosen before the function runs, as it may start SDL.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    alarm(probeSeconds);
    lua_State* L = luaL_newstate();
    registerScriptFunctions(L);
    lua_getglobal(L, name.c_str());
    lua_pcallk(L, 0, 0, 0, 0, nullptr);
    // _exit does not flush stdio, so the text is pushed into the pipe first.
    std::fflush(stdout);
    _exit(0);
}

std::string usageOf(const std::string& name) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    // Output still buffered here would be copied into the child and end up in its captured text.
    std::fflush(stdout);
    pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (child == 0) {
        close(pipeEnds[0]);
        callWithoutArguments(name, pipeEnds[1]);
    }
    // The parent's write end must be closed, or reading would never reach the end. Reading comes
    // before waiting, since a child with a full pipe could not finish.
    close(pipeEnds[1]);
    std::string printed = host::readToEnd(pipeEnds[0]);
    close(pipeEnds[0]);
    host::waitForChild(child);
    // A usage text is the one line a call with the wrong count prints.
    bool oneLine = !printed.empty() && printed.find('\n') == printed.size() - 1;
    // The first line feed must also be the last character: "Usage: f(x)\n" passes and is returned
    // without it.
    if (!oneLine || printed.rfind("Usage:", 0) != 0) return "";
    printed.pop_back();
    return printed;
}

}  // namespace

std::vector<RegisteredFunction> probeRegistry() {
    std::vector<RegisteredFunction> functions;
    for (const std::string& name : registeredNames()) functions.push_back({name, usageOf(name)});
    return functions;
}

bool isStandardLuaName(const std::string& dottedName) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_pushglobaltable(L);
    std::size_t start = 0;
    bool found = true;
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
