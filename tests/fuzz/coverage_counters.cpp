// Compiled without coverage instrumentation: in an instrumented file these
// declarations keep the counters from being registered with libFuzzer.
#include "coverage_counters.h"

// The bounds of the counters' section, set by the linker.
extern "C" __attribute__((weak, visibility("hidden"))) uint8_t __start___sancov_cntrs[];
extern "C" __attribute__((weak, visibility("hidden"))) uint8_t __stop___sancov_cntrs[];

namespace vexo::fuzz {

uint8_t* coverageCountersBegin() { return __start___sancov_cntrs; }
uint8_t* coverageCountersEnd() { return __stop___sancov_cntrs; }

}  // namespace vexo::fuzz
