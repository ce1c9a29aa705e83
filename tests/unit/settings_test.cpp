/*
 * Checks that a setting's text is read as a whole number within a limit, or refused.
 */
#include "host/settings.h"

#include <gtest/gtest.h>

namespace vexo::host {
namespace {

TEST(Settings, WholeNumbersFromOneToTheMost) {
    struct Case {
        const char* text;
        std::optional<uint32_t> value;
    } cases[] = {
        {"1", 1u}, {"1000000", 1000000u}, {"0000001", 1u},  // as many digits as the most has
        {"0", std::nullopt}, {"1000001", std::nullopt}, {"00000001", std::nullopt},
        {"", std::nullopt}, {"12a", std::nullopt}, {"-5", std::nullopt}, {" 5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(wholeNumberFrom(c.text, 1000000), c.value) << c.text;
    EXPECT_EQ(wholeNumberFrom("999999999", 999999999), 999999999u);
    // Ten digits, and too large for 32 bits: this must be refused and not wrap round to a smaller
    // number.
    EXPECT_EQ(wholeNumberFrom("9999999999", 999999999), std::nullopt);
}

}  // namespace
}  // namespace vexo::host
