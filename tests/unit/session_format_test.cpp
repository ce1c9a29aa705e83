// The session file format: every kind of entry at the ends of its ranges
// comes back as written.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "host/session_format.h"

namespace vexo::host {
namespace {

// The limits are widened to int64_t so that signed and unsigned 32-bit extremes can stand in the
// same value lists.
constexpr int64_t int32Low = std::numeric_limits<int32_t>::min();
constexpr int64_t int32High = std::numeric_limits<int32_t>::max();
constexpr int64_t uint32High = std::numeric_limits<uint32_t>::max();

TEST(SessionFormat, EntriesComeBackAsWritten) {
    // This list is both the input and the expected result. Entry lengths vary on purpose: a frame
    // carries no values, and an event appears once with one value and once with seven.
    std::vector<SessionEntry> entries = {
        {EntryKind::seed, {uint32High}},
        {EntryKind::seed, {0}},
        {EntryKind::clock, {int32Low, 11, 31, 23, 59, 60}},
        {EntryKind::clock, {int32High, 0, 1, 0, 0, 0}},
        {EntryKind::ticks, {uint32High}},
        {EntryKind::delay, {63}},
        {EntryKind::delay, {64}},
        {EntryKind::event, {0}},
        {EntryKind::event, {255, int32Low, int32High, -1, 1, -64, 64}},
        {EntryKind::mouse, {int32Low, int32High, 255}},
        {EntryKind::keyState, {65535, 1}},
        {EntryKind::joystick, {1}},
        {EntryKind::joystickAxis, {1, -32768}},
        {EntryKind::joystickButton, {int32High, 0}},
        {EntryKind::joystickButtons, {int32High}},
        {EntryKind::frame, {}},
        {EntryKind::epoch, {std::numeric_limits<int64_t>::max()}},
        {EntryKind::processClock, {std::numeric_limits<int64_t>::min()}},
        {EntryKind::processClock, {-1}},
    };
    std::string bytes = sessionHeader();
    for (const auto& entry : entries) appendEntry(bytes, entry);
    // The checksum runs from 0 over the header and all entries. It is computed before the end
    // record is appended, so that record is not part of its own checksum.
    bytes += sessionEnd(sessionCrc(0, bytes));

    ParsedSession parsed = parseSession(bytes);
    EXPECT_EQ(parsed.fault, "");
    // A wrong count must stop the test here, because the loop below indexes both lists by the same
    // i.
    ASSERT_EQ(parsed.entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(parsed.entries[i].kind, entries[i].kind) << i;
        EXPECT_EQ(parsed.entries[i].values, entries[i].values) << i;
    }
}

// At seven bits a byte, the nine 0xFF bytes fill bits 0 to 62, and the 1 in 0x02 then lands on bit
// 64, one past the top. The checksum matches the bytes, so the fault comes from the entry itself.
// Byte 8 is where the entry starts, directly after the header.
TEST(SessionFormat, ANumberPastSixtyFourBitsIsDamage) {
    std::string bytes = sessionHeader() + "\x0D" + std::string(9, '\xFF') + "\x02";
    bytes += sessionEnd(sessionCrc(0, bytes));
    EXPECT_EQ(parseSession(bytes).fault, "is damaged (bad entry at byte 8)");
}

TEST(SessionFormat, AnEmptySessionIsSound) {
    std::string bytes = sessionHeader();
    bytes += sessionEnd(sessionCrc(0, bytes));
    // The header takes bytes 0 to 7, which leaves five bytes for the end record.
    EXPECT_EQ(bytes.size(), 13u);
    ParsedSession parsed = parseSession(bytes);
    EXPECT_EQ(parsed.fault, "");
    EXPECT_TRUE(parsed.entries.empty());
}

}  // namespace
}  // namespace vexo::host
