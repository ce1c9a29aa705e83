// The breakpoints a debugger set, by source, and the quick questions the
// hooks ask of them: does this function hold one, is there one on this line.
#pragma once

#include <lua.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "debugger/dap_channel.h"

namespace vexo::debugger {

struct Breakpoint {
    int id = 0;
    int line = 0;
    std::string condition;     // an expression; empty: always
    std::string hitCondition;  // "5", "==5", ">=5", ">5", "%5"; empty: every hit
    int hits = 0;
};

// Replaces the breakpoints of one source (the arguments of setBreakpoints)
// and gives the breakpoints for the response.
Json setBreakpoints(const Json& arguments);

bool anyBreakpoints();

// Whether the function of the activation record holds a breakpoint line of
// its own (not one of a function inside it). Asked on every call while
// breakpoints exist, so answered from a cache after the first time.
bool holdsBreakpoint(lua_State* L, lua_Debug* ar);

// The cache, by the function's address, written only by breakpoints.cpp. It
// is visible here so the question every call asks is inline: the call hook
// has a few nanoseconds to spend. The functions are kept alive (in a
// registry table) while their answer is, so no address comes round again
// for another function.
struct FunctionSlot {
    const void* function = nullptr;  // nullptr: empty
    bool holds = false;
};
inline constexpr std::size_t functionSlotCount = 4096;
inline std::array<FunctionSlot, functionSlotCount> functionSlots{};

// Where Lua keeps the running function: the activation's CallInfo begins
// with the function's stack slot, and a slot begins with the value. Read
// so, the address costs no lua_getinfo; the first answer for each function
// checks it against lua_getinfo's, and a mismatch turns the reading off.
inline bool addressReadable = true;
[[gnu::always_inline]] inline const void* runningFunction(const lua_Debug* ar) {
    const void* const* callInfo = reinterpret_cast<const void* const*>(ar->i_ci);
    return *static_cast<const void* const*>(callInfo[0]);
}

[[gnu::always_inline]] inline std::size_t functionSlotOf(const void* function) {
    auto bits = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(function) >> 4);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 52) & (functionSlotCount - 1);
}

// The slot asked for last: a loop mostly calls the same function again.
inline const FunctionSlot* lastAskedSlot = &functionSlots[0];

// 1 or 0 when the answer for the activation's function is cached, else -1.
[[gnu::always_inline]] inline int knownHolds(const lua_Debug* ar) {
    if (!addressReadable) return -1;
    const void* function = runningFunction(ar);
    if (lastAskedSlot->function == function && function) return lastAskedSlot->holds ? 1 : 0;
    for (std::size_t i = functionSlotOf(function);; i = (i + 1) & (functionSlotCount - 1)) {
        const FunctionSlot& slot = functionSlots[i];
        if (slot.function == function) {
            lastAskedSlot = &slot;
            return slot.holds ? 1 : 0;
        }
        if (slot.function == nullptr) return -1;
    }
}

// The breakpoint at the activation's current line, or null.
Breakpoint* breakpointAt(lua_State* L, lua_Debug* ar);

// A hit of a breakpoint whose condition held: counts it and says whether
// the hit condition lets it stop.
bool countHit(Breakpoint& breakpoint);

}  // namespace vexo::debugger
