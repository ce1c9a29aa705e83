// The frame-timer step behind timeleft, at chosen ticks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/timing.h"

namespace vexo::engine {
namespace {

// Each call passes the tick now and the stored due tick. Too early, it returns the wait and leaves
// due alone: 1016 - 1005 is 11. Otherwise it returns 0 and sets due to now plus the interval, so
// 1020 gives 1036, not 1032. The wait is taken modulo 2^32: from 0xFFFFFFFE to 8 is 10.
TEST(FrameTimer, CallsAtChosenTicks) {
    struct Call {
        uint32_t now;
        int32_t left;
        uint32_t dueAfter;
    };
    struct Case {
        const char* name;
        uint32_t due;
        int32_t interval;
        std::vector<Call> calls;
    } cases[] = {
        {"due at start, early call keeps the tick, late call re-arms from now", 0, 16,
         {{1000, 0, 1016}, {1005, 11, 1016}, {1020, 0, 1036}}},
        {"exactly on the due tick", 1016, 16, {{1016, 0, 1032}}},
        {"no frame length", 0, 0, {{50, 0, 50}, {50, 0, 50}, {51, 0, 51}}},
        {"across the wrap of the tick count", 0, 16, {{0xFFFFFFF8u, 0, 8}, {0xFFFFFFFEu, 10, 8}, {3, 5, 8}, {9, 0, 25}}},
        {"a tick from another origin counts as due", 2555614915u, 16, {{50, 0, 66}}},
        {"the longest frame is still a wait", 0, 1000, {{10, 0, 1010}, {10, 1000, 1010}}},
        {"a negative frame length is always due", 0, -1000, {{5000, 0, 4000}, {5001, 0, 4001}}},
    };
    for (const auto& c : cases) {
        // The function changes due in place, so the calls of a case share one variable and depend
        // on their order.
        uint32_t due = c.due;
        for (const auto& call : c.calls) {
            EXPECT_EQ(frameTimeLeft(call.now, due, c.interval), call.left) << c.name << " at " << call.now;
            EXPECT_EQ(due, call.dueAfter) << c.name << " at " << call.now;
        }
    }
}

}  // namespace
}  // namespace vexo::engine
