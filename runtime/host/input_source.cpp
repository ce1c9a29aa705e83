/*
 * Takes the seed and the clocks from the system, or from the recording during a replay. Each
 * reading tries the replay first and then leaves the system alone; otherwise it reads once, hands
 * the value to the session and returns that same value. An added, dropped or reordered call
 * therefore changes which entries a replay expects.
 */
#include "host/input_source.h"

#include "host/session.h"

namespace vexo::host::source {

uint32_t randomSeed() {
    // The narrowing loses nothing: parseSession refuses a seed outside 0 to 2^32 - 1.
    if (session::replaying()) return static_cast<uint32_t>(session::replay(EntryKind::seed).values[0]);
    auto seed = static_cast<uint32_t>(std::time(nullptr));
    session::record({EntryKind::seed, {seed}});
    return seed;
}

std::tm localTime() {
    std::tm moment{};
    if (session::replaying()) {
        auto v = session::replay(EntryKind::clock).values;
        moment.tm_year = static_cast<int>(v[0]);
        moment.tm_mon = static_cast<int>(v[1]);
        moment.tm_mday = static_cast<int>(v[2]);
        moment.tm_hour = static_cast<int>(v[3]);
        moment.tm_min = static_cast<int>(v[4]);
        moment.tm_sec = static_cast<int>(v[5]);
        return moment;
    }
    std::time_t now = std::time(nullptr);
    localtime_r(&now, &moment);
    session::record({EntryKind::clock, {moment.tm_year, moment.tm_mon, moment.tm_mday, moment.tm_hour, moment.tm_min, moment.tm_sec}});
    return moment;
}

namespace {

// read is not called at all in a replay.
int64_t passed(EntryKind kind, int64_t (*read)()) {
    if (session::replaying()) return session::replay(kind).values[0];
    int64_t value = read();
    session::record({kind, {value}});
    return value;
}

}  // namespace

int64_t systemSeconds() {
    return passed(EntryKind::epoch, [] { return static_cast<int64_t>(std::time(nullptr)); });
}

int64_t processorClock() {
    return passed(EntryKind::processClock, [] { return static_cast<int64_t>(std::clock()); });
}

}  // namespace vexo::host::source
