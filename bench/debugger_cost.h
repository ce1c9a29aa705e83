// The cost of an attached debugger: a call-heavy Lua loop in a state the
// debugger watches, with a breakpoint in a function never called, against
// the same loop in a state without one.
#pragma once

#include "bench_table.h"

namespace bench {

// Attaches the runtime's debugger (to a client in this process) to a state
// of its own; call once.
Case debuggerCostCase();

}  // namespace bench
