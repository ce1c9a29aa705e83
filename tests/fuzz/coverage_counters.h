// The inline coverage counters of this program, for a fuzz target that runs
// its inputs in child processes and copies their counts back.
#pragma once

#include <cstdint>

namespace vexo::fuzz {

uint8_t* coverageCountersBegin();
uint8_t* coverageCountersEnd();

}  // namespace vexo::fuzz
