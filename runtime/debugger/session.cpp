/*
 * Ties one watched Lua state to the redraw notice, the hooks and the closing events. beginSession
 * sets all of these up, and from then on a redraw answers waiting messages and may hold the
 * script. detach clears the state and lets the script run on, while the finisher still sends its
 * events if the channel is open.
 */
#include "debugger/session.h"

#include <cstdlib>
#include <string>

#include "debugger/dap_channel.h"
#include "debugger/hold.h"
#include "debugger/hooks.h"
#include "debugger/protocol.h"
#include "debugger/requests.h"
#include "engine/window.h"
#include "host/session.h"
#include "host/finishers.h"

namespace vexo::debugger {

namespace {

lua_State* watched = nullptr;
bool normalEnd = false;

// At every redraw: messages, a pause, "nextFrame" and the frame asked for.
void frameShown() {
    if (!watched) return;
    if (messagesDue()) serveWhileRunning();
    DebuggerWishes& asked = wishes();
    bool frameWanted = asked.nextFrame || (asked.stopAtFrame > 0 && host::session::framesShown == static_cast<uint32_t>(asked.stopAtFrame));
    if (!frameWanted && !pauseRequested()) return;
    std::string reason = frameWanted ? "step" : "pause";
    asked.nextFrame = false;
    clearPause();
    holdScript(watched, 0, reason, "frame " + std::to_string(host::session::framesShown) + " shown");
    // detach may have run during the hold and set watched to null, so it is tested again before
    // the hooks are touched.
    if (watched) updateHooks(watched, nullptr);
}

bool sendEndEvents() {
    if (!channelOpen()) return true;
    if (normalEnd) sendEvent("exited", {{"exitCode", 0}});
    sendEvent("terminated");
    return true;
}

}  // namespace

lua_State* mainState() { return watched; }

void beginSession(lua_State* L) {
    watched = L;
    installHooks(L);
    engine::setFrameShownNotice(frameShown);
    host::setFinisher(host::Finisher::debugger, sendEndEvents);
}

void serveWhileRunning() {
    while (auto message = receiveMessage(0)) handleRequest(*message);
    // The loop also stops when the channel has closed, and the session is then ended here.
    if (!channelOpen()) detach();
}

void detach() {
    if (watched) removeHooks(watched);
    watched = nullptr;
    engine::setFrameShownNotice(nullptr);
    runOn();
}

void markNormalEnd() { normalEnd = true; }

}  // namespace vexo::debugger
