/*
 * Builds a benchmark case that runs one Lua loop in two states, one plain and one attached to the
 * debugger over a Unix socket. A detached thread of this process plays the debugger's client: it
 * sends its requests in one go and then only drains what comes back. The socket has to be
 * listening before the attach, and the script has to stay on disk until both states have loaded
 * it. The returned work holds plain pointers to the states, so they are left open.
 */
#include "debugger_cost.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "debugger/dap_channel.h"
#include "debugger/debugger.h"
#include "lua_loops.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// Line 2 holds the breakpoint; never is never called.
constexpr const char* loopScript =
    "local function never()\n"
    "  return 1\n"
    "end\n"
    "local function add(a, b) return a + b end\n"
    "return function(n) local s = 0 for i = 1, n do s = add(s, i) end return s end\n";

void sendRequest(int socket, int seq, const std::string& command, const vexo::debugger::Json& arguments) {
    vexo::debugger::Json request{{"seq", seq}, {"type", "request"}, {"command", command}, {"arguments", arguments}};
    std::string bytes = vexo::debugger::framedMessage(request.dump());
    // MSG_NOSIGNAL turns a closed peer into a failed send; without it SIGPIPE would end the whole
    // benchmark.
    if (send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) std::printf("debugger client: send failed\n");
}

// The debugger's side: configures a breakpoint, then reads until the end.
void serveClient(int listener, std::string scriptPath) {
    int socket = accept(listener, nullptr, nullptr);
    if (socket < 0) return;
    sendRequest(socket, 1, "initialize", {{"adapterID", "bench"}});
    sendRequest(socket, 2, "attach", vexo::debugger::Json::object());
    sendRequest(socket, 3, "setBreakpoints", {{"source", {{"path", scriptPath}}}, {"breakpoints", {{{"line", 2}}}}});
    sendRequest(socket, 4, "configurationDone", vexo::debugger::Json::object());
    char bytes[4096];
    // Replies and events are read and dropped, so that the socket's buffer cannot fill up and
    // stall the sender. A result of 0 (peer closed) or below 0 (error) ends the loop.
    while (recv(socket, bytes, sizeof bytes, 0) > 0) {
    }
    close(socket);
}

lua_State* loopState(const fs::path& script) {
    lua_State* L = newRuntimeState();
    if (luaL_loadfile(L, script.c_str()) != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK) {
        std::printf("debugger loop does not load: %s\n", lua_tostring(L, -1));
        std::exit(1);
    }
    // The chunk's one result is the function taking n; storing it as a global pops it and leaves
    // the stack empty.
    lua_setglobal(L, "loop");
    return L;
}

std::function<void(long)> runLoop(lua_State* L) {
    // One protected call covers a whole block, so the global lookup and the pcall are spread over
    // its n additions. The sum is popped, or the stack would grow with each block.
    return [L](long n) {
        lua_getglobal(L, "loop");
        lua_pushinteger(L, n);
        if (lua_pcall(L, 1, 1, 0) != LUA_OK) {
            std::printf("debugger loop failed: %s\n", lua_tostring(L, -1));
            std::exit(1);
        }
        lua_pop(L, 1);
    };
}

}  // namespace

Case debuggerCostCase() {
    fs::path dir = fs::temp_directory_path() / ("vexo-bench-debugger-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path script = dir / "loop.lua";
    std::ofstream(script) << loopScript;
    fs::path socketPath = dir / "debugger.socket";

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0) {
        std::printf("debugger bench: cannot listen at %s\n", socketPath.c_str());
        std::exit(1);
    }
    // The canonical path is worked out here, before the thread starts, because resolving it needs
    // the file that is removed below.
    std::thread(serveClient, listener, fs::canonical(script).string()).detach();

    lua_State* plain = loopState(script);
    lua_State* watched = loopState(script);
    setenv("VEXO_DEBUG", socketPath.c_str(), 1);
    vexo::debugger::attachIfAsked(watched, vexo::debugger::scriptOrigin(false, script.string(), "", ""));
    fs::remove_all(dir);

    return {"call-heavy Lua loop, debugger attached", 20'000'000, 200'000,
            {"the same additions in a C loop",
             [](long n) {
                 // volatile forces a load and a store per addition, so the compiler cannot drop
                 // the loop or replace it with a formula.
                 volatile double s = 0;
                 for (long i = 1; i <= n; ++i) s = s + static_cast<double>(i);
             }},
            {"Lua loop calling a Lua function, no debugger", runLoop(plain)},
            {"the same loop attached, a breakpoint in a function never called", runLoop(watched)},
            Goal::AtMostMinimalTime, 1.5};
}

}  // namespace bench
