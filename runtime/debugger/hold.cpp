/*
 * Keeps the script stopped by not returning from holdScript: its loop serves requests and tends
 * the window until a handler calls runOn or the channel closes. The stack is registered before the
 * stopped event, so the requests that follow find their frames.
 */
#include "debugger/hold.h"

#include "debugger/dap_channel.h"
#include "debugger/frames.h"
#include "debugger/protocol.h"
#include "debugger/requests.h"
#include "debugger/session.h"
#include "debugger/references.h"
#include "engine/held_window.h"

namespace vexo::debugger {

namespace {

bool runningOn = false;
constexpr int windowTendingMs = 30;

}  // namespace

void holdScript(lua_State* L, int baseLevel, const std::string& reason, const std::string& text, int breakpointId) {
    Json stopped{{"reason", reason}, {"threadId", mainThreadId}, {"allThreadsStopped", true}};
    if (!text.empty()) stopped["text"] = text;
    if (breakpointId) stopped["hitBreakpointIds"] = Json::array({breakpointId});
    uint32_t since = engine::beginHold();
    holdStack(L, baseLevel);
    sendEvent("stopped", stopped);
    runningOn = false;
    while (!runningOn && channelOpen()) {
        if (auto message = receiveMessage(windowTendingMs)) handleRequest(*message);
        engine::tendHeldWindow();
    }
    // Must come before releaseStack: it reaches the registry through the held thread to drop the
    // kept tables.
    forgetReferences();
    releaseStack();
    engine::endHold(since);
    if (!channelOpen()) detach();
}

void runOn() { runningOn = true; }

}  // namespace vexo::debugger
