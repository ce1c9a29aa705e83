// How long each frame of a GIF film is shown. GIF delays are hundredths of a
// second and players stretch a delay below two hundredths, so a frame shown
// for less than shortestFilmFrame milliseconds is not written: the next
// frame takes its place and its start.
#pragma once

#include <cstdint>

namespace vexo::engine {

inline constexpr uint32_t shortestFilmFrame = 20;

// The delay of a frame that ends `end` milliseconds after the film began, in
// hundredths, given the hundredths already written (which it adds to): the
// delays add up to the film's real time, and none is below two.
uint16_t filmDelay(uint32_t end, uint64_t& writtenHundredths);

}  // namespace vexo::engine
