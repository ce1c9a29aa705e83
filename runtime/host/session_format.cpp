/*
 * Turns session readings into bytes and back, and checks a whole recording. The bytes are the
 * magic text, a version byte, the entries (a kind byte, then its values), an end byte and a CRC-32
 * of all before it. One table of rules tells writer and reader how many values a kind has, and the
 * reader which ranges they may take. checkSession has to accept the bytes before SessionEntries
 * walks them, because the walk does not look at whether decoding succeeded.
 */
#include "host/session_format.h"

#include <zlib.h>

#include <limits>

namespace vexo::host {

namespace {

struct ValueRange {
    int64_t low, high;
};

constexpr ValueRange int32Range{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
constexpr ValueRange uint32Range{0, std::numeric_limits<uint32_t>::max()};
constexpr ValueRange flag{0, 1};
constexpr ValueRange byteRange{0, 255};

// One row per kind: its name in messages, the number of values after the kind byte, and the
// inclusive range of each. A row's place is its code, so moving a row or changing a count changes
// how existing recordings are read.
struct KindRule {
    const char* name;
    std::size_t count;
    std::array<ValueRange, maxEntryValues> ranges;
};

// Indexed by the kind's code; index 0 is no kind.
constexpr KindRule rules[] = {
    {"", 0, {}},
    {"the random seed", 1, {uint32Range}},
    {"the wall clock", 6, {int32Range, ValueRange{0, 11}, ValueRange{1, 31}, ValueRange{0, 23}, ValueRange{0, 59}, ValueRange{0, 60}}},
    {"a tick count", 1, {uint32Range}},
    {"a delay", 1, {uint32Range}},
    {"an event", 7, {byteRange, int32Range, int32Range, int32Range, int32Range, int32Range, int32Range}},
    {"the mouse", 3, {int32Range, int32Range, byteRange}},
    {"a key state", 2, {ValueRange{0, 65535}, flag}},
    {"the joystick", 1, {flag}},
    {"a joystick axis", 2, {ValueRange{0, 255}, ValueRange{-32768, 32767}}},
    {"a joystick button", 2, {ValueRange{0, std::numeric_limits<int32_t>::max()}, flag}},
    {"the number of joystick buttons", 1, {ValueRange{0, std::numeric_limits<int32_t>::max()}}},
    {"a frame shown", 0, {}},
    {"the system time", 1, {ValueRange{std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}}},
    {"the processor time", 1, {ValueRange{std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}}},
};

constexpr uint8_t endCode = static_cast<uint8_t>(EntryKind::end);
constexpr std::size_t longestValue = 10;  // bytes of a 64-bit value, zigzag-coded, seven bits a byte
constexpr std::size_t crcSize = 4;

// Has to hold before a code is used as an index into rules.
bool knownKind(uint8_t code) { return code >= 1 && code < std::size(rules); }

// Zigzag puts the sign in the lowest bit, so small negative values stay short: 0, -1, 1, -2 become
// 0, 1, 2, 3. Seven bits go into each byte, lowest first, with the top bit set while more follow.
// For example, -100 becomes 199 and is stored as the bytes C7 01.
void appendValue(std::string& out, int64_t value) {
    uint64_t zigzag = (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
    do {
        uint8_t byte = zigzag & 0x7F;
        zigzag >>= 7;
        out.push_back(static_cast<char>(zigzag ? byte | 0x80 : byte));
    } while (zigzag);
}

// Reads one value at pos; false when the bytes end or run longer than a value can.
bool readValue(std::string_view bytes, std::size_t& pos, int64_t& value) {
    uint64_t zigzag = 0;
    for (std::size_t i = 0; i < longestValue; ++i) {
        if (pos >= bytes.size()) return false;
        uint8_t byte = static_cast<uint8_t>(bytes[pos++]);
        // Nine bytes carry 63 bits, so the tenth may add only the last bit and cannot announce
        // another byte.
        if (i == longestValue - 1 && byte > 1) return false;  // past 64 bits
        zigzag |= static_cast<uint64_t>(byte & 0x7F) << (7 * i);
        if (!(byte & 0x80)) {
            // Undoes the zigzag: 199 gives 99 ^ -1, which is -100.
            value = static_cast<int64_t>(zigzag >> 1) ^ -static_cast<int64_t>(zigzag & 1);
            return true;
        }
    }
    return false;
}

std::string damaged(const std::string& why) { return "is damaged (" + why + ")"; }

constexpr std::size_t headerSize = sessionMagic.size() + 1;

// Reads the entry at pos; false when it is unknown or its values are bad.
bool readEntry(std::string_view entries, std::size_t& pos, SessionEntry& entry) {
    // The caller makes sure pos is inside entries. After a failure pos has moved on and entry may
    // be partly filled.
    uint8_t code = static_cast<uint8_t>(entries[pos++]);
    if (!knownKind(code)) return false;
    entry.kind = static_cast<EntryKind>(code);
    const KindRule& rule = rules[code];
    for (std::size_t i = 0; i < rule.count; ++i) {
        if (!readValue(entries, pos, entry.values[i]) || entry.values[i] < rule.ranges[i].low || entry.values[i] > rule.ranges[i].high)
            return false;
    }
    return true;
}

}  // namespace

std::size_t valueCount(EntryKind kind) {
    auto code = static_cast<uint8_t>(kind);
    return knownKind(code) ? rules[code].count : 0;
}

std::string entryName(EntryKind kind) {
    auto code = static_cast<uint8_t>(kind);
    return knownKind(code) ? rules[code].name : "the end";
}

std::string sessionHeader() {
    std::string header(sessionMagic);
    header.push_back(static_cast<char>(sessionVersion));
    return header;
}

// The values must already lie in their kind's ranges; those are tested on reading, not here.
void appendEntry(std::string& out, const SessionEntry& entry) {
    out.push_back(static_cast<char>(entry.kind));
    for (std::size_t i = 0; i < valueCount(entry.kind); ++i) appendValue(out, entry.values[i]);
}

// Goes on from an earlier result, so a recording can be summed piece by piece, starting from 0.
uint32_t sessionCrc(uint32_t crc, std::string_view bytes) {
    return static_cast<uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::string sessionEnd(uint32_t crcSoFar) {
    std::string end(1, static_cast<char>(endCode));
    // The checksum covers the end byte too, and is stored lowest byte first.
    uint32_t crc = sessionCrc(crcSoFar, end);
    for (int i = 0; i < 4; ++i) end.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return end;
}

// Returns an empty text for a good recording, otherwise words that continue a sentence begun with
// the file's name.
std::string checkSession(std::string_view bytes) {
    if (bytes.substr(0, sessionMagic.size()) != sessionMagic) return "is not a VEXO recording";
    if (bytes.size() == sessionMagic.size()) return damaged("it ends after its first bytes");
    auto version = static_cast<uint8_t>(bytes[sessionMagic.size()]);
    if (version != sessionVersion)
        return "is a recording of format version " + std::to_string(version) + "; this runtime reads version " + std::to_string(sessionVersion);
    // The length is tested first, so counting back from the end cannot go below zero.
    if (bytes.size() < headerSize + 1 + crcSize || static_cast<uint8_t>(bytes[bytes.size() - 1 - crcSize]) != endCode)
        return damaged("it does not end with an end entry");
    std::size_t endAt = bytes.size() - 1 - crcSize;
    uint32_t stored = 0;
    for (std::size_t i = 0; i < crcSize; ++i) stored |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[endAt + 1 + i])) << (8 * i);
    if (sessionCrc(0, bytes.substr(0, endAt + 1)) != stored) return damaged("its checksum does not match");

    // Cut before the end byte, so a last entry that runs on cannot read the end byte or checksum
    // as its values.
    std::string_view entries = bytes.substr(0, endAt);
    std::size_t pos = headerSize;
    SessionEntry entry;
    while (pos < entries.size()) {
        // readEntry moves pos, and the message names the byte where the entry began.
        std::size_t entryStart = pos;
        bool known = knownKind(static_cast<uint8_t>(entries[pos]));
        if (!readEntry(entries, pos, entry))
            return damaged((known ? "bad entry at byte " : "unknown entry at byte ") + std::to_string(entryStart));
    }
    return "";
}

// The subtraction relies on the end byte and checksum being there, as checkSession has
// established.
SessionEntries::SessionEntries(std::string_view checkedBytes)
    : bytes_(checkedBytes), position_(headerSize), end_(checkedBytes.size() - 1 - crcSize) {}

// Decodes from a copy of the position, so repeated calls give the same entry; past the last one
// the kind is end.
SessionEntry SessionEntries::next() const {
    SessionEntry entry{EntryKind::end, {}};
    if (atEnd()) return entry;
    std::size_t pos = position_;
    readEntry(bytes_.substr(0, end_), pos, entry);
    return entry;
}

// Entries differ in length, so the next start is found by decoding this one and dropping it.
void SessionEntries::take() {
    SessionEntry entry;
    if (!atEnd()) readEntry(bytes_.substr(0, end_), position_, entry);
}

ParsedSession parseSession(std::string_view bytes) {
    ParsedSession parsed{{}, checkSession(bytes)};
    if (!parsed.fault.empty()) return parsed;
    for (SessionEntries entries(bytes); !entries.atEnd(); entries.take()) parsed.entries.push_back(entries.next());
    return parsed;
}

}  // namespace vexo::host
