// Record and replay of a session. VEXO_RECORD=file writes every reading of the
// outside world the input sources hand out (host/input_source.h,
// engine/input_source.h); VEXO_REPLAY=file hands out the recorded readings
// instead, in the same order, and ends the program with one line naming the
// frame when the script asks for something else. VEXO_RESUME=file replays
// as fast as it can, then goes live where the recording ends or the script
// asks for something else (with VEXO_RECORD, into a new recording of the
// whole run). Without these the sources read the world and nothing is kept.
#pragma once

#include <cstdint>
#include <optional>

#include "host/session_format.h"

namespace vexo::host::session {

enum class Mode : uint8_t { live, record, replay };

inline Mode mode = Mode::live;

// Reads the variables; opens the recording, or reads and checks the whole
// replay file. A fault ends the process with one line and faultStatus.
// The recording is finished when the process exits, whichever way it ends.
void start();

inline bool replaying() { return mode == Mode::replay; }

// A resume that has not gone live yet: nothing is shown or played.
inline bool catchingUp = false;

// What the engine does as a resume goes live (the clock continued, the
// last picture shown); installed by the start-up.
void setGoingLive(void (*goneLive)());

// Keeps the reading in the recording; does nothing unless recording.
void recordEntry(const SessionEntry& entry);
inline void record(const SessionEntry& entry) {
    if (mode == Mode::record) recordEntry(entry);
}

// The next recorded reading, which must be of the kind the script asks for
// (and, when given, carry `first` as its first value: the key, the axis, the
// length of a delay); otherwise the replay has diverged and the process
// ends, or a resume goes live and there is none.
std::optional<SessionEntry> replay(EntryKind kind, std::optional<int64_t> first = std::nullopt);

// One reading of the outside world, as every input source takes it. Live,
// `read()` reads the world, and a recording keeps an entry of `kind` with the
// values `toValues(result)` gives. In a replay the next entry of `kind` is
// handed out instead (its first value must be `first`, when given), and
// `fromValues(values)` makes the result from it.
template <typename Read, typename ToValues, typename FromValues>
auto reading(EntryKind kind, std::optional<int64_t> first, Read&& read, ToValues&& toValues,
             FromValues&& fromValues) -> decltype(read()) {
    if (replaying())
        if (std::optional<SessionEntry> entry = replay(kind, first)) return fromValues(entry->values);
    auto result = read();
    if (mode == Mode::record) recordEntry({kind, toValues(result)});
    return result;
}

// A frame was shown: the frame count grows, and the frame is a mark in the
// recording that the replay must meet at the same place.
void frameShownEntry();
inline uint32_t framesShown = 0;
inline void frameShown() {
    if (mode != Mode::live) frameShownEntry();
    ++framesShown;
}

// The script has finished: a replay that still holds readings has diverged.
void scriptEnded();

}  // namespace vexo::host::session
