/*
 * Turns a frame's end time into its GIF delay, measured against the running total so that rounding
 * errors don't add up.
 */
#include "engine/film_timing.h"

#include <algorithm>

namespace vexo::engine {

uint16_t filmDelay(uint32_t end, uint64_t& writtenHundredths) {
    // Rounds to the nearest hundredth: ends at 25 and 50 ms give delays of 3 and 2.
    uint64_t dueHundredths = (uint64_t{end} + 5) / 10;
    uint64_t delay = dueHundredths > writtenHundredths ? dueHundredths - writtenHundredths : 0;
    delay = std::clamp<uint64_t>(delay, 2, UINT16_MAX);
    writtenHundredths += delay;
    return static_cast<uint16_t>(delay);
}

}  // namespace vexo::engine
