/*
 * Checks where a sound stands after a given time, for a number of plays or an endless loop: the
 * byte offset in the current play, the plays left and the milliseconds left.
 */
#include "engine/resume_point.h"

#include <gtest/gtest.h>

namespace vexo::engine {
namespace {

// One second of 16-bit stereo at 22050 Hz a play.
constexpr SamplesFormat second{88200, 4, 88200};

TEST(ResumePoint, WhereAPlayStandsAndWhatIsLeft) {
    struct Case {
        const char* name;
        uint64_t plays, elapsedMs;
        // The plays left include the current one: 2500 ms into five plays is halfway through the
        // third, so 3 are left, lasting 500 + 2 * 1000 ms.
        std::optional<ResumePoint> point;
    } cases[] = {
        {"not started yet", 1, 0, ResumePoint{0, 1, 1000}},
        {"half into its only play", 1, 500, ResumePoint{44100, 1, 500}},
        {"a third of a frame rounds down to a whole frame", 1, 1, ResumePoint{88, 1, 1000}},
        {"half into the third of five", 5, 2500, ResumePoint{44100, 3, 2500}},
        {"every play heard", 3, 3000, std::nullopt},
        {"long over", 1, 60000, std::nullopt},
        {"a loop for ever, ten and a half plays in", playsForEver, 10500, ResumePoint{44100, playsForEver, 0}},
        {"no plays", 0, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<ResumePoint> point = resumePoint(second, c.plays, c.elapsedMs);
        ASSERT_EQ(point.has_value(), c.point.has_value()) << c.name;
        if (!point) continue;
        EXPECT_EQ(point->offsetBytes, c.point->offsetBytes) << c.name;
        EXPECT_EQ(point->playsLeft, c.point->playsLeft) << c.name;
        // An endless loop has no remaining time to check; the 0 in its row is only a filler.
        if (c.plays != playsForEver) {
            EXPECT_EQ(point->remainingMs, c.point->remainingMs) << c.name;
        }
    }
    EXPECT_FALSE(resumePoint({0, 4, 88200}, 1, 0)) << "empty samples";
}

}  // namespace
}  // namespace vexo::engine
