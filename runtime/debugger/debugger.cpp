#include "debugger/debugger.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "debugger/dap_channel.h"
#include "debugger/hold.h"
#include "debugger/hooks.h"
#include "debugger/requests.h"
#include "debugger/script_output.h"
#include "debugger/session.h"
#include "debugger/value_text.h"
#include "debugger/variables.h"
#include "host/arguments.h"
#include "host/console.h"

namespace vexo::debugger {

namespace {

// The message handler of the script's call: stops with the stack intact.
// The message handler the start-up gives: it looks at the error while the
// stack is still there, and leaves the message as it is.
lua_CFunction errorNote = nullptr;

int stopOnError(lua_State* L) {
    if (errorNote) errorNote(L);
    lua_settop(L, 1);
    if (mainState() && wishes().breakOnError && lua_checkstack(L, 20)) {
        lua_pushvalue(L, 1);  // a number error stays a number
        const char* message = lua_tostring(L, -1);
        std::string text = message ? message : "(error object is not a string)";
        lua_pop(L, 1);
        holdScript(L, 1, "exception", text);
    }
    lua_settop(L, 1);
    return 1;
}

// Answers the debugger until configurationDone.
void configure() {
    while (!wishes().configured && channelOpen())
        if (auto message = receiveMessage(-1)) handleRequest(*message);
}

bool debuggerAsked() {
    const char* setting = host::settingOf("VEXO_DEBUG");
    return setting && *setting;
}

}  // namespace

ScriptOrigin scriptOrigin(bool bound, const std::string& scriptPath, const std::string& scriptText, const std::string& exePath) {
    if (!debuggerAsked()) return {};
    if (bound) return {scriptText, "", exePath};
    return {"@" + scriptPath, comparablePath(scriptPath), ""};
}

void attachIfAsked(lua_State* L, ScriptOrigin origin) {
    if (!debuggerAsked()) return;
    std::string socketPath = host::settingOf("VEXO_DEBUG");
    // A program the script starts is not debugged by the same debugger.
    unsetenv("VEXO_DEBUG");
    if (!connectChannel(socketPath))
        host::fatalEnd("Error: cannot connect to the debugger at " + socketPath + ": " + std::strerror(errno) + "\n", host::faultStatus);
    setScriptOrigin(std::move(origin));
    routePrint(L);
    rememberLibraryNames(L);
    rememberLibraryGlobals(L);
    configure();
    if (!channelOpen()) return;
    if (wishes().stopOnEntry) startStep(L, Step::in);
    beginSession(L);
}

int runScript(lua_State* L, lua_CFunction messageHandler) {
    errorNote = messageHandler;
    lua_pushcfunction(L, stopOnError);
    lua_insert(L, -2);
    int handler = lua_gettop(L) - 1;
    int status = lua_pcallk(L, 0, LUA_MULTRET, handler, 0, nullptr);
    lua_remove(L, handler);
    return status;
}

void scriptFinished() { markNormalEnd(); }

}  // namespace vexo::debugger
