/*
 * Checks the date and time text made from a std::tm filled in by hand, so the results don't depend
 * on the current time.
 */
#include <gtest/gtest.h>

#include "host/clock.h"

namespace vexo::host {
namespace {

// Years count from 1900 and months from 0, so month 2 prints as 03. The year 999 is stored as -901
// and must still print four digits.
TEST(ClockFormat, TwoDigitFieldsAndFourDigitYear) {
    std::tm moment{};
    moment.tm_year = 2013 - 1900;
    moment.tm_mon = 2;
    moment.tm_mday = 5;
    moment.tm_hour = 9;
    moment.tm_min = 5;
    moment.tm_sec = 3;
    EXPECT_EQ(formatDate(moment), "2013-03-05");
    EXPECT_EQ(formatTime(moment), "09:05:03");
    moment.tm_year = 999 - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 31;
    moment.tm_hour = 23;
    moment.tm_min = 59;
    moment.tm_sec = 59;
    EXPECT_EQ(formatDate(moment), "0999-12-31");
    EXPECT_EQ(formatTime(moment), "23:59:59");
}

}  // namespace
}  // namespace vexo::host
