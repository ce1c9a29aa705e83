/*
 * Carries a session through recording or replay, as chosen once by start. Recording encodes
 * entries into a buffer, flushes it in chunks with a running checksum, and leaves the end entry to
 * an exit handler. Replay loads and checks the whole file first, then hands out entries strictly
 * in order and ends the process at the first mismatch.
 */
#include "host/session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/arguments.h"
#include "host/console.h"
#include "host/descriptors.h"

namespace vexo::host::session {

namespace {

constexpr std::size_t writeChunk = 1 << 16;

// Recording: the file, the bytes not yet written and the checksum of those written.
std::string recordPath;
int recordFile = -1;
pid_t recordingProcess = -1;  // a forked child never writes the end
std::string unwritten;
uint32_t writtenCrc = 0;

// Replaying: the checked entries and the next one to hand out.
std::vector<SessionEntry> recorded;
std::size_t nextEntry = 0;

// The mode returns to live before the process ends, so nothing that runs during the ending records
// or consumes an entry.
[[noreturn]] void refuse(const std::string& message) {
    mode = Mode::live;
    fatalEnd("Error: " + message + "\n", faultStatus, WindowAtEnd::closed);
}

// Hands the whole buffer to the file and folds it into writtenCrc before clearing it. The buffer
// is emptied after a failed write too, so those bytes are not tried again.
bool writeUnwritten() {
    bool written = writeAll(recordFile, unwritten.data(), unwritten.size());
    writtenCrc = sessionCrc(writtenCrc, unwritten);
    unwritten.clear();
    return written;
}

void finishRecording() {
    // A forked child inherits the exit handler and the descriptor, and without the process check
    // would put an end entry into its parent's file. A negative descriptor means the recording was
    // already given up.
    if (recordFile < 0 || getpid() != recordingProcess) return;
    // The checksum must cover the buffered bytes as well as those written, so it is continued over
    // the buffer before the end entry joins it.
    unwritten += sessionEnd(sessionCrc(writtenCrc, unwritten));
    bool written = writeUnwritten();
    if (close(recordFile) != 0) written = false;
    recordFile = -1;
    mode = Mode::live;
    if (!written) writeLine("Error: cannot write the recording " + recordPath + ": " + std::strerror(errno));
    std::fflush(stdout);
}

void startRecording(const char* path) {
    recordPath = path;
    recordFile = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (recordFile < 0) refuse("cannot write the recording " + recordPath + ": " + std::strerror(errno));
    unwritten = sessionHeader();
    recordingProcess = getpid();
    mode = Mode::record;
    std::atexit(finishRecording);
}

void startReplay(const char* path) {
    std::string name = path;
    int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) refuse("cannot read the recording " + name + ": " + std::strerror(errno));
    // The header is read first, so a device or a foreign file is not read to its end.
    std::string bytes(sessionMagic.size(), '\0');
    // On a mismatch the rest stays unread, and parseSession then refuses the short bytes as not
    // being a recording.
    bool headed = readExactly(file, bytes.data(), bytes.size()) && bytes == sessionMagic;
    if (headed) bytes += readToEnd(file);
    close(file);
    ParsedSession parsed = parseSession(bytes);
    if (!parsed.fault.empty()) refuse(name + " " + parsed.fault);
    recorded = std::move(parsed.entries);
    nextEntry = 0;
    mode = Mode::replay;
}

std::string described(EntryKind kind, const int64_t* first) {
    std::string text = entryName(kind);
    if (!first) return text;
    switch (kind) {
        case EntryKind::delay: return text + " of " + std::to_string(*first) + " ms";
        case EntryKind::keyState: return text + " (key " + std::to_string(*first) + ")";
        case EntryKind::joystickAxis: return text + " (axis " + std::to_string(*first) + ")";
        case EntryKind::joystickButton: return text + " (button " + std::to_string(*first) + ")";
        default: return text;
    }
}

[[noreturn]] void diverged(const std::string& asked) {
    std::string held = "the recording has ended";
    if (nextEntry < recorded.size()) {
        const SessionEntry& next = recorded[nextEntry];
        held = "the recording holds " + described(next.kind, valueCount(next.kind) ? &next.values[0] : nullptr);
    }
    mode = Mode::live;
    // framesShown counts completed frames, so a mismatch before the first one is reported at frame
    // 1. frameShown raises the count after its entry is checked, which keeps the number right for
    // a missed frame mark too.
    fatalEnd("Error: the replay diverged at frame " + std::to_string(framesShown + 1) + ": " + asked + ", " + held + "\n", faultStatus,
             WindowAtEnd::closed);
}

const SessionEntry& take(EntryKind kind, const int64_t* first) {
    // The bounds test must come first, as the later ones index the entry. With first given, a
    // request for a 20 ms delay does not match a recorded delay of 16 ms.
    bool matches = nextEntry < recorded.size() && recorded[nextEntry].kind == kind &&
                   (!first || recorded[nextEntry].values[0] == *first);
    if (!matches) diverged("the script asked for " + described(kind, first));
    return recorded[nextEntry++];
}

}  // namespace

void start() {
    const char* recordTo = settingOf("VEXO_RECORD");
    const char* replayFrom = settingOf("VEXO_REPLAY");
    if (recordTo && replayFrom) refuse("VEXO_RECORD and VEXO_REPLAY cannot be set together");
    if (recordTo) startRecording(recordTo);
    if (replayFrom) startReplay(replayFrom);
}

void recordEntry(const SessionEntry& entry) {
    appendEntry(unwritten, entry);
    // Returns while the buffer is under 65536 bytes, or after a successful flush; only a failed
    // write goes on.
    if (unwritten.size() < writeChunk || writeUnwritten()) return;
    // The reason is copied before close can change errno. Setting recordFile to -1 then keeps
    // finishRecording from adding an end entry to a broken file.
    std::string reason = std::strerror(errno);
    close(recordFile);
    recordFile = -1;
    refuse("cannot write the recording " + recordPath + ": " + reason);
}

SessionEntry replay(EntryKind kind) { return take(kind, nullptr); }

SessionEntry replay(EntryKind kind, int64_t first) { return take(kind, &first); }

void frameShownEntry() {
    // frameShown calls this only when the mode is not live, so the other branch is a replay.
    if (mode == Mode::record) recordEntry(SessionEntry{EntryKind::frame, {}});
    else replay(EntryKind::frame);
}

void scriptEnded() {
    if (mode == Mode::replay && nextEntry < recorded.size()) diverged("the script ended");
}

}  // namespace vexo::host::session
