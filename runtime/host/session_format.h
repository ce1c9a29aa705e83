// The file format of a recorded session (docs/replay.md): a header, one entry
// for every reading of the outside world in the order the script made them,
// and an end entry with a checksum. Pure functions, no files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexo::host {

inline constexpr std::string_view sessionMagic = "VEXOREC";
inline constexpr uint8_t sessionVersion = 1;

// The code of each entry in the file; the values never change within a version.
enum class EntryKind : uint8_t {
    seed = 1,             // the random seed
    clock = 2,            // the wall clock: year - 1900, month 0-11, day, hour, minute, second
    ticks = 3,            // SDL's tick count
    delay = 4,            // a delay, in milliseconds
    event = 5,            // what SDL's queue gave: type (0: it was empty) and six fields
    mouse = 6,            // pointer x, y and buttons
    keyState = 7,         // key code, down
    joystick = 8,         // whether a joystick was opened
    joystickAxis = 9,     // axis, position
    joystickButton = 10,  // button, pressed
    joystickButtons = 11, // number of buttons
    frame = 12,           // a frame was shown
    epoch = 13,           // the system time in seconds (Lua's os.time and os.date)
    processClock = 14,    // the processor time used, in clock() units (Lua's os.clock)
    end = 15,             // the last entry: a CRC-32 of everything before it
};

inline constexpr std::size_t maxEntryValues = 7;

using EntryValues = std::array<int64_t, maxEntryValues>;

struct SessionEntry {
    EntryKind kind{};
    EntryValues values{};
};

// How many values an entry of the kind carries.
std::size_t valueCount(EntryKind kind);

// What the entry is, as a divergence message names it ("a tick count").
std::string entryName(EntryKind kind);

// The header every session file starts with.
std::string sessionHeader();

// Appends the entry's bytes. Values outside the kind's range are a caller's bug.
void appendEntry(std::string& out, const SessionEntry& entry);

// The end entry for a file whose bytes so far have the CRC-32 crcSoFar.
std::string sessionEnd(uint32_t crcSoFar);

// CRC-32 of bytes, continued from crc (0 to begin).
uint32_t sessionCrc(uint32_t crc, std::string_view bytes);

// Checks a whole file: header, version, every entry's kind, length and value
// ranges, the end entry and its checksum. Empty when the file is sound,
// otherwise what is wrong ("is not a VEXO recording", ...). Keeps nothing, so
// the cost is the file's bytes however many entries they hold.
std::string checkSession(std::string_view bytes);

// The entries of a file checkSession found sound, read one at a time.
class SessionEntries {
public:
    explicit SessionEntries(std::string_view checkedBytes);
    bool atEnd() const { return position_ >= end_; }
    // The next entry, without taking it; the end entry when none is left.
    SessionEntry next() const;
    void take();

private:
    std::string_view bytes_;
    std::size_t position_;
    std::size_t end_;
};

struct ParsedSession {
    std::vector<SessionEntry> entries;  // without the end entry
    std::string fault;                  // empty when the file is sound: "is not a VEXO recording", ...
};

// checkSession, then every entry.
ParsedSession parseSession(std::string_view bytes);

}  // namespace vexo::host
