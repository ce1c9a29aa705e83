// The host's share of the outside world: the random seed and the clocks.
// No other host module asks the system for either; the engine's share
// (ticks, delays, events, mouse, keys, joystick) is engine/input_source.h.
// Every reading is recorded or replayed through host/session.h.
#pragma once

#include <cstdint>
#include <ctime>

namespace vexo::host::source {

// The seed rnd's generator starts from: the time in seconds.
uint32_t randomSeed();

// The wall clock now, in local time (date and time of day).
std::tm localTime();

// The system time in seconds and the processor time used (clock() units),
// for Lua's own os.time, os.date and os.clock while a session is recorded
// or replayed.
int64_t systemSeconds();
int64_t processorClock();

}  // namespace vexo::host::source
