#include "debugger/hooks.h"

#include <time.h>

#include "debugger/breakpoints.h"
#include "debugger/evaluation.h"
#include "debugger/hold.h"
#include "debugger/session.h"

namespace vexo::debugger {

namespace {

constexpr int countInterval = 1000;
constexpr long messageIntervalNs = 20'000'000;

Step stepping = Step::none;
int stepDepth = 0;
bool pausing = false;
timespec lastLook{};

void hook(lua_State* L, lua_Debug* ar);

int stackDepth(lua_State* L) {
    lua_Debug ar;
    int depth = 0;
    while (lua_getstack(L, depth, &ar)) ++depth;
    return depth;
}

int baseMask() {
    return LUA_MASKCOUNT | (stepping != Step::none || anyBreakpoints() ? LUA_MASKCALL | LUA_MASKRET : 0);
}

void setLineHook(lua_State* L, bool line) {
    int mask = baseMask() | (line ? LUA_MASKLINE : 0);
    if (lua_gethookmask(L) != mask) lua_sethook(L, hook, mask, countInterval);
}

// Whether the function at the activation needs the line hook.
bool needsLines(lua_State* L, lua_Debug* ar, bool entering) {
    switch (stepping) {
    case Step::in: return true;
    case Step::over:
    case Step::out:
        if (stackDepth(L) - (entering ? 0 : 1) <= stepDepth) return true;
        break;
    case Step::none: break;
    }
    return holdsBreakpoint(L, ar);
}

bool stepEnds(lua_State* L) {
    switch (stepping) {
    case Step::in: return true;
    case Step::over: return stackDepth(L) <= stepDepth;
    case Step::out: return stackDepth(L) < stepDepth;
    case Step::none: break;
    }
    return false;
}

bool conditionHolds(lua_State* L, const Breakpoint& breakpoint) {
    if (breakpoint.condition.empty()) return true;
    try {
        pushEvaluatedAt(L, 0, breakpoint.condition, Evaluation::watch);
    } catch (const std::exception&) {
        return true;  // a faulty condition stops, so it is seen
    }
    bool holds = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return holds;
}

void onLine(lua_State* L, lua_Debug* ar) {
    if (anyBreakpoints()) {
        Breakpoint* breakpoint = breakpointAt(L, ar);
        if (breakpoint && conditionHolds(L, *breakpoint) && countHit(*breakpoint)) {
            stepping = Step::none;
            holdScript(L, 0, "breakpoint", "", breakpoint->id);
            return;
        }
    }
    if (stepping != Step::none && stepEnds(L)) {
        stepping = Step::none;
        holdScript(L, 0, "step");
    }
}

void onCount(lua_State* L) {
    if (messagesDue()) serveWhileRunning();
    if (pausing) {
        pausing = false;
        stepping = Step::none;
        holdScript(L, 0, "pause");
    }
}

void hook(lua_State* L, lua_Debug* ar) {
    if (!mainState()) {
        lua_sethook(L, nullptr, 0, 0);
        return;
    }
    switch (ar->event) {
    case LUA_HOOKCALL:
    case LUA_HOOKTAILCALL: setLineHook(L, needsLines(L, ar, true)); return;
    case LUA_HOOKRET: {
        lua_Debug caller;
        setLineHook(L, lua_getstack(L, 1, &caller) && needsLines(L, &caller, false));
        return;
    }
    case LUA_HOOKLINE: onLine(L, ar); break;
    case LUA_HOOKCOUNT: onCount(L); break;
    default: return;
    }
    // After a hold the script may step, or the breakpoints may have changed;
    // or the debugger is gone.
    if (!mainState()) lua_sethook(L, nullptr, 0, 0);
    else setLineHook(L, stepping != Step::none || holdsBreakpoint(L, ar));
}

}  // namespace

void installHooks(lua_State* L) { lua_sethook(L, hook, baseMask(), countInterval); }

void removeHooks(lua_State* L) {
    stepping = Step::none;
    pausing = false;
    lua_sethook(L, nullptr, 0, 0);
}

void updateHooks(lua_State* L, lua_Debug* running) {
    setLineHook(L, stepping != Step::none || (running && holdsBreakpoint(L, running)));
}

void startStep(lua_State* L, Step step) {
    stepping = step;
    stepDepth = step == Step::none ? 0 : stackDepth(L);
}

void requestPause() { pausing = true; }
bool pauseRequested() { return pausing; }
void clearPause() { pausing = false; }

bool messagesDue() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    long elapsed = (now.tv_sec - lastLook.tv_sec) * 1'000'000'000L + (now.tv_nsec - lastLook.tv_nsec);
    if (elapsed < messageIntervalNs) return false;
    lastLook = now;
    return true;
}

}  // namespace vexo::debugger
