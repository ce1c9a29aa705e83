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
void anyHook(lua_State* L, lua_Debug* ar);

int stackDepth(lua_State* L) {
    lua_Debug ar;
    int depth = 0;
    while (lua_getstack(L, depth, &ar)) ++depth;
    return depth;
}

// The hooks a running function needs. Without breakpoints or a step, only
// the count hook. With them, the call hook always; the line hook in a
// function that holds a breakpoint (or while stepping); and the return hook
// there and in every function called, directly or not, from one that holds
// a breakpoint, so the line hook comes back on when it is returned to.
enum Need : int {
    countOnly = LUA_MASKCOUNT,
    calls = LUA_MASKCOUNT | LUA_MASKCALL,
    returns = LUA_MASKCOUNT | LUA_MASKCALL | LUA_MASKRET,
    lines = LUA_MASKCOUNT | LUA_MASKCALL | LUA_MASKRET | LUA_MASKLINE,
};

bool watching() { return stepping != Step::none || anyBreakpoints(); }

// The hooks last set, and on which thread: the call hook reads them here.
lua_State* hookedThread = nullptr;
int hookedNeed = 0;

void setHooks(lua_State* L, int need) {
    if (!watching()) need = countOnly;
    if (lua_gethookmask(L) == need) return;
    lua_sethook(L, hook, need, countInterval);
    hookedThread = L;
    hookedNeed = need;
}

// Whether a function at level `from` or below (towards the main chunk) holds a breakpoint.
bool breakpointBelow(lua_State* L, int from) {
    lua_Debug ar;
    for (int level = from; lua_getstack(L, level, &ar); ++level)
        if (holdsBreakpoint(L, &ar)) return true;
    return false;
}

// What the function at the activation needs; depth is its stack depth.
int needOf(lua_State* L, lua_Debug* ar, int level) {
    switch (stepping) {
    case Step::in: return lines;
    case Step::over:
    case Step::out:
        // Deeper calls run without the line hook unless they hold a breakpoint.
        if (stackDepth(L) - level <= stepDepth || holdsBreakpoint(L, ar)) return lines;
        return returns;
    case Step::none: break;
    }
    if (holdsBreakpoint(L, ar)) return lines;
    return breakpointBelow(L, level + 1) ? returns : calls;
}

void onCall(lua_State* L, lua_Debug* ar) {
    if (stepping == Step::none && !holdsBreakpoint(L, ar)) {
        // A function that holds no breakpoint keeps the return hook of its caller's kind.
        setHooks(L, lua_gethookmask(L) & LUA_MASKRET ? returns : calls);
        return;
    }
    setHooks(L, needOf(L, ar, 0));
}

void onReturn(lua_State* L) {
    lua_Debug caller;
    if (!lua_getstack(L, 1, &caller)) return setHooks(L, calls);
    setHooks(L, needOf(L, &caller, 1));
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

// Whether the hooks need to be looked at again: after a hold, or when the
// line hook runs in a function that needs it no longer (an error unwound
// the one that did).
bool onLine(lua_State* L, lua_Debug* ar) {
    if (anyBreakpoints()) {
        Breakpoint* breakpoint = breakpointAt(L, ar);
        if (breakpoint && conditionHolds(L, *breakpoint) && countHit(*breakpoint)) {
            stepping = Step::none;
            holdScript(L, 0, "breakpoint", "", breakpoint->id);
            return true;
        }
    }
    if (stepping != Step::none) {
        if (!stepEnds(L)) return false;
        stepping = Step::none;
        holdScript(L, 0, "step");
        return true;
    }
    return !holdsBreakpoint(L, ar);
}

// Whether the hooks need to be looked at again: after messages or a hold.
bool onCount(lua_State* L) {
    if (!messagesDue()) return false;
    serveWhileRunning();
    if (pausing) {
        pausing = false;
        stepping = Step::none;
        holdScript(L, 0, "pause");
    }
    return true;
}

[[gnu::noinline]] void anyHook(lua_State* L, lua_Debug* ar) {
    if (!mainState()) {
        lua_sethook(L, nullptr, 0, 0);
        return;
    }
    switch (ar->event) {
    case LUA_HOOKCALL:
    case LUA_HOOKTAILCALL: onCall(L, ar); return;
    case LUA_HOOKRET: onReturn(L); return;
    case LUA_HOOKLINE:
        if (!onLine(L, ar)) return;
        break;
    case LUA_HOOKCOUNT:
        if (!onCount(L)) return;
        break;
    default: return;
    }
    // After a hold the script may step, or the breakpoints may have changed;
    // an error may have unwound the function that held a breakpoint; or the
    // debugger is gone.
    if (!mainState()) lua_sethook(L, nullptr, 0, 0);
    else setHooks(L, needOf(L, ar, 0));
}

// The common case first, kept small: a call of a function without a
// breakpoint while no step runs changes nothing unless its caller held one.
void hook(lua_State* L, lua_Debug* ar) {
    if (ar->event == LUA_HOOKCALL && stepping == Step::none && knownHolds(ar) == 0) [[likely]] {
        if ((L == hookedThread ? hookedNeed : lua_gethookmask(L)) == lines) setHooks(L, returns);
        return;
    }
    anyHook(L, ar);
}

}  // namespace

void installHooks(lua_State* L) {
    hookedThread = L;
    hookedNeed = watching() ? calls : countOnly;
    lua_sethook(L, hook, hookedNeed, countInterval);
}

void removeHooks(lua_State* L) {
    stepping = Step::none;
    pausing = false;
    lua_sethook(L, nullptr, 0, 0);
    hookedThread = nullptr;
}

void updateHooks(lua_State* L, lua_Debug* running) {
    if (running) setHooks(L, needOf(L, running, 0));
    else setHooks(L, breakpointBelow(L, 0) ? returns : calls);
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
