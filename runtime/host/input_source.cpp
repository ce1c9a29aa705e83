/*
 * Takes the host's clock readings through session::reading, each with one function that asks the
 * system, one that turns the result into entry values and one that turns them back. Live, only the
 * first runs, and a recording adds the second. A replay uses the third instead, unless a resume
 * goes live at that very reading and the system is asked after all.
 */
#include "host/input_source.h"

#include "host/session.h"

namespace vexo::host::source {

uint32_t randomSeed() {
    return session::reading(
        EntryKind::seed, {}, [] { return static_cast<uint32_t>(std::time(nullptr)); },
        [](uint32_t seed) { return EntryValues{seed}; },
        [](const EntryValues& v) { return static_cast<uint32_t>(v[0]); });
}

std::tm localTime() {
    return session::reading(
        EntryKind::clock, {},
        [] {
            std::tm moment{};
            std::time_t now = std::time(nullptr);
            localtime_r(&now, &moment);
            return moment;
        },
        [](const std::tm& m) { return EntryValues{m.tm_year, m.tm_mon, m.tm_mday, m.tm_hour, m.tm_min, m.tm_sec}; },
        [](const EntryValues& v) {
            // The values come back in the order they were stored; the other fields stay zero, so
            // callers can rely on date and time of day alone.
            std::tm moment{};
            moment.tm_year = static_cast<int>(v[0]);
            moment.tm_mon = static_cast<int>(v[1]);
            moment.tm_mday = static_cast<int>(v[2]);
            moment.tm_hour = static_cast<int>(v[3]);
            moment.tm_min = static_cast<int>(v[4]);
            moment.tm_sec = static_cast<int>(v[5]);
            return moment;
        });
}

namespace {

// A count the system keeps, recorded and replayed as one value.
int64_t passed(EntryKind kind, int64_t (*read)()) {
    return session::reading(
        kind, {}, read, [](int64_t value) { return EntryValues{value}; },
        [](const EntryValues& v) { return v[0]; });
}

}  // namespace

int64_t systemSeconds() {
    return passed(EntryKind::epoch, [] { return static_cast<int64_t>(std::time(nullptr)); });
}

int64_t processorClock() {
    return passed(EntryKind::processClock, [] { return static_cast<int64_t>(std::clock()); });
}

}  // namespace vexo::host::source
