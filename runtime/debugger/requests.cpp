/*
 * Answers the debugger's requests, whether the script is held or running. handleRequest treats the
 * start and end of a session itself and finds other commands in a table of handlers, whose return
 * value becomes the response body and whose exceptions become failure responses. Handlers act on
 * the script indirectly: they set a step, a pause or the wishes in asked, which other code reads
 * through wishes().
 */
#include "debugger/requests.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "debugger/breakpoints.h"
#include "debugger/evaluation.h"
#include "debugger/frames.h"
#include "debugger/hold.h"
#include "debugger/hooks.h"
#include "debugger/protocol.h"
#include "debugger/session.h"
#include "debugger/variables.h"
#include "host/console.h"

namespace vexo::debugger {

namespace {

DebuggerWishes asked;

Json capabilities() {
    return {{"supportsConfigurationDoneRequest", true},
            {"supportsConditionalBreakpoints", true},
            {"supportsHitConditionalBreakpoints", true},
            {"supportsEvaluateForHovers", true},
            {"supportsSetVariable", true},
            {"supportsTerminateRequest", true},
            {"exceptionBreakpointFilters",
             Json::array({{{"filter", "error"}, {"label", "Lua errors"}, {"description", "Stop where a Lua error is raised, before its message"}, {"default", true}}})}};
}

// The exception reaches handleRequest, which answers the request with this text as a failure.
void requireHeld() {
    if (!heldThread()) throw std::runtime_error("the script is running");
}

// startStep measures the stack depth the step is judged by, so it needs the held thread. runOn
// only sets a flag: the hold ends after the handler has returned and its response is sent.
void step(Step kind) {
    requireHeld();
    startStep(heldThread(), kind);
    runOn();
}

[[noreturn]] void endGame() { host::fatalEnd("", host::finishedStatus); }

// attach, or launch as an editor sends it (the runtime is already started).
Json takeStartArguments(const Json& arguments) {
    asked.stopOnEntry = arguments.value("stopOnEntry", false);
    asked.stopAtFrame = arguments.value("stopAtFrame", 0L);
    return Json::object();
}

using Handler = std::function<Json(const Json& arguments)>;

const std::map<std::string, Handler>& handlers() {
    static const std::map<std::string, Handler> table{
        {"attach", takeStartArguments},
        {"launch", takeStartArguments},
        {"setBreakpoints", [](const Json& arguments) {
             // The breakpoints change first, because updateHooks chooses the hooks by what they
             // are now.
             Json answer{{"breakpoints", setBreakpoints(arguments)}};
             if (lua_State* L = mainState()) updateHooks(L, nullptr);
             return answer;
         }},
        {"setExceptionBreakpoints", [](const Json& arguments) {
             // Each request replaces the earlier choice, so a list without "error" turns the break
             // off.
             asked.breakOnError = false;
             for (const Json& filter : arguments.value("filters", Json::array()))
                 if (filter == "error") asked.breakOnError = true;
             return Json::object();
         }},
        {"configurationDone", [](const Json&) {
             asked.configured = true;
             return Json::object();
         }},
        {"threads", [](const Json&) { return Json{{"threads", Json::array({{{"id", mainThreadId}, {"name", "main"}}})}}; }},
        {"stackTrace", [](const Json& arguments) { return stackTrace(arguments); }},
        {"scopes", [](const Json& arguments) { return scopes(arguments); }},
        {"variables", [](const Json& arguments) { return variables(arguments); }},
        {"setVariable", [](const Json& arguments) { return setVariable(arguments); }},
        {"evaluate", [](const Json& arguments) { return evaluate(arguments); }},
        {"source", [](const Json& arguments) { return sourceText(arguments); }},
        {"continue", [](const Json&) {
             step(Step::none);
             return Json{{"allThreadsContinued", true}};
         }},
        {"next", [](const Json&) { return step(Step::over), Json::object(); }},
        {"stepIn", [](const Json&) { return step(Step::in), Json::object(); }},
        {"stepOut", [](const Json&) { return step(Step::out), Json::object(); }},
        {"nextFrame", [](const Json&) {
             // step throws while the script runs, so nextFrame is set only when a hold really
             // ends.
             step(Step::none);
             asked.nextFrame = true;
             return Json::object();
         }},
        {"pause", [](const Json&) {
             // Ignored during a hold: the flag would stay set and stop the script again soon after
             // it ran on.
             if (!heldThread()) requestPause();
             return Json::object();
         }},
    };
    return table;
}

}  // namespace

DebuggerWishes& wishes() { return asked; }

void handleRequest(const Json& message) {
    if (message.value("type", "") != "request") return;
    std::string command = message.value("command", "");
    try {
        const Json& arguments = argumentsOf(message);
        if (command == "initialize") {
            // The response goes out before the initialized event.
            sendResponse(message, capabilities());
            sendEvent("initialized");
            return;
        }
        if (command == "disconnect" || command == "terminate") {
            // A terminate ends the process; a disconnect does so only when asked to, and otherwise
            // leaves the script running without a debugger.
            bool end = command == "terminate" || arguments.value("terminateDebuggee", false);
            // Answered first, since endGame does not return and detach gives up the session.
            sendResponse(message);
            if (end) endGame();
            detach();
            return;
        }
        auto handler = handlers().find(command);
        if (handler == handlers().end()) throw std::runtime_error("unknown request " + command);
        // The handler runs before anything is sent, so a request it refuses gets the failure
        // response alone.
        sendResponse(message, handler->second(arguments));
    } catch (const std::exception& fault) {
        sendFailure(message, fault.what());
    }
}

}  // namespace vexo::debugger
