#include "host/session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/arguments.h"
#include "host/console.h"
#include "host/descriptors.h"
#include "host/finishers.h"

namespace vexo::host::session {

namespace {

constexpr std::size_t writeChunk = 1 << 16;
// Far beyond hours of play; a larger file is refused before it is read.
constexpr off_t largestRecording = off_t{256} << 20;

// Recording: the file, the bytes not yet written and the checksum of those written.
std::string recordPath;
int recordFile = -1;
std::string unwritten;
uint32_t writtenCrc = 0;

// Replaying: the checked file, its entries read one at a time as they are
// handed out.
std::string recordedBytes;
std::optional<SessionEntries> recorded;
uint32_t recordedFrames = 0;
void (*onLive)() = nullptr;

[[noreturn]] void refuse(const std::string& message) {
    mode = Mode::live;
    fatalEnd("Error: " + message + "\n", faultStatus);
}

// Hands the whole buffer to the file and folds it into writtenCrc before clearing it. The buffer
// is emptied after a failed write too, so those bytes are not tried again.
bool writeUnwritten() {
    bool written = writeAll(recordFile, unwritten.data(), unwritten.size());
    writtenCrc = sessionCrc(writtenCrc, unwritten);
    unwritten.clear();
    return written;
}

bool finishRecording() {
    if (recordFile < 0) return true;
    unwritten += sessionEnd(sessionCrc(writtenCrc, unwritten));
    bool written = writeUnwritten();
    if (close(recordFile) != 0) written = false;
    recordFile = -1;
    mode = Mode::live;
    if (!written) writeLine("Error: cannot write the recording " + recordPath + ": " + std::strerror(errno));
    return written;
}

void startRecording(const char* path) {
    recordPath = path;
    // Replaces a file a resume has read already.
    recordFile = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (recordFile < 0) refuse("cannot write the recording " + recordPath + ": " + std::strerror(errno));
    unwritten = sessionHeader();
    mode = Mode::record;
    setFinisher(Finisher::recording, finishRecording);
}

// Reads the whole recording, a regular file of at most largestRecording
// bytes: a pipe or a device is refused at once instead of waited on; a
// folder reads as no bytes, which are no recording.
std::string recordingBytes(const std::string& name) {
    int file = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) refuse("cannot read the recording " + name + ": " + std::strerror(errno));
    struct stat info {};
    std::string fault;
    if (fstat(file, &info) != 0) fault = std::strerror(errno);
    else if (S_ISDIR(info.st_mode)) info.st_size = 0;
    else if (!S_ISREG(info.st_mode)) fault = "it is not a regular file";
    else if (info.st_size > largestRecording) fault = "it is larger than " + std::to_string(largestRecording >> 20) + " MiB";
    std::string bytes;
    if (fault.empty()) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        errno = 0;
        if (!readExactly(file, bytes.data(), bytes.size())) fault = errno ? std::strerror(errno) : "it was cut short while read";
    }
    close(file);
    if (!fault.empty()) refuse("cannot read the recording " + name + ": " + fault);
    return bytes;
}

void readReplay(const char* path) {
    std::string name = path;
    recordedBytes = recordingBytes(name);
    std::string fault = checkSession(recordedBytes);
    if (!fault.empty()) refuse(name + " " + fault);
    recorded.emplace(recordedBytes);
}

// The frames a resume has to catch up with, for the line that says where it went live.
uint32_t framesIn(SessionEntries entries) {
    uint32_t frames = 0;
    for (; !entries.atEnd(); entries.take())
        if (entries.next().kind == EntryKind::frame) ++frames;
    return frames;
}

// A resume goes on live: readings come from the world again, and into the
// new recording when there is one.
void goLive(const std::string& why) {
    catchingUp = false;
    mode = recordFile >= 0 ? Mode::record : Mode::live;
    if (!why.empty()) {
        std::string line = "resumed live at frame " + std::to_string(framesShown + 1) + " of " + std::to_string(recordedFrames) + ": " + why + "\n";
        std::fflush(stdout);
        std::fputs(line.c_str(), stderr);
    }
    recorded.reset();
    std::string().swap(recordedBytes);
    if (onLive) onLive();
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

std::string described(const SessionEntry& entry) {
    return described(entry.kind, valueCount(entry.kind) ? &entry.values[0] : nullptr);
}

[[noreturn]] void diverged(const std::string& asked) {
    std::string held = "the recording has ended";
    if (recorded && !recorded->atEnd()) {
        held = "the recording holds " + described(recorded->next());
    }
    mode = Mode::live;
    fatalEnd("Error: the replay diverged at frame " + std::to_string(framesShown + 1) + ": " + asked + ", " + held + "\n", faultStatus);
}

std::optional<SessionEntry> take(EntryKind kind, const int64_t* first) {
    SessionEntry next = recorded->next();
    bool matches = !recorded->atEnd() && next.kind == kind && (!first || next.values[0] == *first);
    if (!matches && catchingUp) {
        goLive(recorded->atEnd() ? "" : "the script asked for " + described(kind, first) + " where the recording has " + described(next));
        return std::nullopt;
    }
    if (!matches) diverged("the script asked for " + described(kind, first));
    recorded->take();
    // A resume that records keeps the whole run, the part caught up with too.
    if (recordFile >= 0) recordEntry(next);
    return next;
}

}  // namespace

void start() {
    const char* recordTo = settingOf("VEXO_RECORD");
    const char* replayFrom = settingOf("VEXO_REPLAY");
    const char* resumeFrom = settingOf("VEXO_RESUME");
    if (recordTo && replayFrom) refuse("VEXO_RECORD and VEXO_REPLAY cannot be set together");
    if (resumeFrom && replayFrom) refuse("VEXO_RESUME and VEXO_REPLAY cannot be set together");
    if (const char* from = replayFrom ? replayFrom : resumeFrom) readReplay(from);
    if (resumeFrom) recordedFrames = framesIn(*recorded);
    if (recordTo) startRecording(recordTo);
    if (replayFrom || resumeFrom) mode = Mode::replay;
    catchingUp = resumeFrom != nullptr;
}

void setGoingLive(void (*goneLive)()) { onLive = goneLive; }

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

std::optional<SessionEntry> replay(EntryKind kind, std::optional<int64_t> first) { return take(kind, first ? &*first : nullptr); }

void frameShownEntry() {
    if (mode == Mode::replay && replay(EntryKind::frame)) return;
    if (mode == Mode::record) recordEntry(SessionEntry{EntryKind::frame, {}});
}

void scriptEnded() {
    if (mode == Mode::replay && !catchingUp && !recorded->atEnd()) diverged("the script ended");
}

}  // namespace vexo::host::session
