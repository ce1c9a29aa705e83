/*
 * Turns elapsed time into a byte position, then splits that into finished plays and an offset in
 * the current one.
 */
#include "engine/resume_point.h"

namespace vexo::engine {

std::optional<ResumePoint> resumePoint(const SamplesFormat& samples, uint64_t plays, uint64_t elapsedMs) {
    if (samples.lengthBytes == 0 || samples.frameBytes == 0 || samples.bytesPerSecond == 0 || plays == 0) return std::nullopt;
    // Rounds down to a whole frame: 1234 ms at 1000 bytes a second with 4-byte frames gives 1232.
    uint64_t reached = elapsedMs * samples.bytesPerSecond / 1000 / samples.frameBytes * samples.frameBytes;
    uint64_t playsDone = reached / samples.lengthBytes;
    if (plays != playsForEver && playsDone >= plays) return std::nullopt;
    ResumePoint point{reached % samples.lengthBytes, plays == playsForEver ? playsForEver : plays - playsDone, 0};
    if (plays != playsForEver) {
        uint64_t remainingBytes = point.playsLeft * samples.lengthBytes - point.offsetBytes;
        uint64_t seconds = remainingBytes / samples.bytesPerSecond, rest = remainingBytes % samples.bytesPerSecond;
        // Rounds up, so a started millisecond counts whole.
        point.remainingMs = seconds * 1000 + (rest * 1000 + samples.bytesPerSecond - 1) / samples.bytesPerSecond;
    }
    return point;
}

}  // namespace vexo::engine
