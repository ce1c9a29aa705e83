// The integer argument kind: truncated toward zero, low 32 bits as signed.
#pragma once

#include <cmath>
#include <cstdint>

namespace vexo {

// Values outside the 64-bit range keep the low 32 bits of their integral
// part; NaN and infinities read as 0.
inline int32_t truncateToInt32(double d) {
    if (d > -9.2e18 && d < 9.2e18)
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(d)));
    if (!std::isfinite(d)) return 0;
    double low = std::fmod(std::trunc(d), 4294967296.0);
    if (low < 0) low += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(low));
}

}  // namespace vexo
