/*
 * Checks truncateToInt32 against a table that covers fractions, wrapping past 32 bits and values
 * with no integer form.
 */
#include <gtest/gtest.h>

#include <limits>

#include "host/conversions.h"

namespace vexo::host {
namespace {

// 3000000000 loses 4294967296 and comes out as -1294967296. 1e19 is past the signed 64-bit range,
// yet its low bits still count.
TEST(TruncateToInt32, TruncatesTowardZeroAndKeepsLow32Bits) {
    struct Case {
        double in;
        int32_t out;
    } cases[] = {
        {255.9, 255},
        {0.5, 0},
        {-0.5, 0},
        {-2.9, -2},
        {2147483647.0, 2147483647},
        {2147483648.0, INT32_MIN},
        {3000000000.0, -1294967296},
        {4294967296.0 + 5, 5},
        {-4294967296.0 - 5, -5},
        {1e19, -1981284352},
        {1e30, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(truncateToInt32(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace vexo::host
