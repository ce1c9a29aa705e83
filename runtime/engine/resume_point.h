// Where a sound or a piece of music a resume's catch-up started stands when
// the resume goes live: how far into its samples, how many plays are left
// and for how long it still plays. Pure arithmetic.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace vexo::engine {

inline constexpr uint64_t playsForEver = std::numeric_limits<uint64_t>::max();

struct SamplesFormat {
    uint64_t lengthBytes;     // one play
    uint32_t frameBytes;      // one sample of every channel
    uint64_t bytesPerSecond;
};

struct ResumePoint {
    uint64_t offsetBytes;  // into the play under way, a whole frame
    uint64_t playsLeft;    // with the one under way; playsForEver
    uint64_t remainingMs;  // of all of them; meaningless for ever
};

// After `elapsedMs` of `plays` plays (playsForEver for a loop without end);
// none once all have ended or for empty samples.
std::optional<ResumePoint> resumePoint(const SamplesFormat& samples, uint64_t plays, uint64_t elapsedMs);

}  // namespace vexo::engine
