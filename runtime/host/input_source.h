// The host's share of the outside world: the random seed and the wall clock.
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

}  // namespace vexo::host::source
