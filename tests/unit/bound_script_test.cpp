/*
 * Checks the text formats around a script bound to an executable: the trailer with its twelve-byte
 * offset field, the cleanup of the raw script region, and the scale setting kept as a script line.
 */
#include <gtest/gtest.h>

#include "vexo/bound_script.h"

namespace vexo {
namespace {

// Blanks, tabs and carriage returns are trimmed around the number but not accepted inside it, so
// "- 5" gives no offset. 2147483648 is one past INT32_MAX and must be refused, not wrapped.
// isBoundTrailer holds for the bad fields too, as it does not judge the number.
TEST(TrailerOffset, ParsesPaddedAndRejectsNonIntegers) {
    struct Case {
        std::string field;
        std::optional<int32_t> offset;
    } cases[] = {
        {"     1234567", 1234567},
        {"1234567     ", 1234567},
        {"  \t-42\r     ", -42},
        {"+7          ", 7},
        {"2147483647  ", 2147483647},
        {"-2147483648 ", INT32_MIN},
        {"2147483648  ", std::nullopt},
        {"12ab        ", std::nullopt},
        {"            ", std::nullopt},
        {"0x10        ", std::nullopt},
        {"- 5         ", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string trailer = std::string(bindMarker) + c.field;
        EXPECT_TRUE(isBoundTrailer(trailer));
        EXPECT_EQ(parseTrailerOffset(trailer).offset, c.offset) << '"' << c.field << '"';
    }
}

TEST(TrailerOffset, MarkerAnywhereInTheLastTwentyBytes) {
    EXPECT_TRUE(isBoundTrailer("xxvexobindxxxxxxxxxx"));
    EXPECT_FALSE(isBoundTrailer("vexobin             "));
}

// Lines are trimmed at both ends and one space goes ahead of the whole script, so an empty region
// gives " ". An unfinished last line is dropped, while blank lines stay.
TEST(AssembleScript, KeepsCompleteStrippedLinesOnly) {
    struct Case {
        std::string region, script;
    } cases[] = {
        {"  x = 1  \r\n\tprint(x)\n", " x = 1\nprint(x)\n"},
        {"print(1)\nprint(2)", " print(1)\n"},
        {"a\n\n   \nb\n", " a\n\n\nb\n"},
        {std::string("x\0y\n", 4), std::string(" x\0y\n", 5)},
        {"", " "},
    };
    for (const auto& c : cases) EXPECT_EQ(assembleScript(c.region), c.script);
}

TEST(OffsetField, IsTwelveBytesPadded) {
    EXPECT_EQ(formatOffsetField(1234567), "1234567     ");
    EXPECT_EQ(formatOffsetField(0), "0           ");
}

// The stored scale is the assembled script's last line, whatever came before.
TEST(StoredScale, IsReadFromTheLastLineOfTheAssembledScript) {
    EXPECT_EQ(scaleLine("3"), "--vexo-scale=3\n");
    EXPECT_EQ(storedScale(assembleScript("print(1)\n" + scaleLine("3"))), "3");
    // The scale line is also the first line here, so it must be recognised behind the space that
    // assembleScript puts in front.
    EXPECT_EQ(storedScale(assembleScript(scaleLine("auto"))), "auto");
    EXPECT_EQ(storedScale(assembleScript("print(1)\n")), "");
    EXPECT_EQ(storedScale(assembleScript(scaleLine("3") + "print(1)\n")), "");
    EXPECT_EQ(storedScale(""), "");
}

}  // namespace
}  // namespace vexo
