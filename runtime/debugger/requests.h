// The requests of the Debug Adapter Protocol the runtime answers, held or
// running, and the runtime's own "nextFrame".
#pragma once

#include "debugger/dap_channel.h"

namespace vexo::debugger {

inline constexpr int mainThreadId = 1;

// What the debugger asked for at attach and since.
struct DebuggerWishes {
    bool configured = false;  // configurationDone came
    bool breakOnError = true;
    bool stopOnEntry = false;
    bool nextFrame = false;   // stop at the next frame shown
    long stopAtFrame = 0;     // stop when this frame is shown (0: none)
};
DebuggerWishes& wishes();

// Answers one request; a fault in it is a failed response.
void handleRequest(const Json& message);

}  // namespace vexo::debugger
