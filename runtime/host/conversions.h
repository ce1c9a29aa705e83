// The integer argument kind: truncated toward zero, low 32 bits as signed.
#pragma once

#include <cmath>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vexo::host {

// Values outside the 64-bit range keep the low 32 bits of their integral
// part; NaN and infinities read as 0.
[[gnu::cold, gnu::noinline]] inline int32_t truncateOutsideInt64(double d) {
    if (d > -9.2e18 && d < 9.2e18)
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(d)));
    if (!std::isfinite(d)) return 0;
    double low = std::fmod(std::trunc(d), 4294967296.0);
    if (low < 0) low += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(low));
}

// Every host call converts its integer arguments here, so the common case is
// one truncating conversion and one test: the processor's conversion gives
// INT64_MIN for anything it cannot convert, which takes the careful path.
inline int32_t truncateToInt32(double d) {
#if defined(__x86_64__)
    const long long converted = _mm_cvttsd_si64(_mm_set_sd(d));
    if (converted == INT64_MIN) [[unlikely]]
        return truncateOutsideInt64(d);
    return static_cast<int32_t>(static_cast<uint32_t>(converted));
#else
    return truncateOutsideInt64(d);
#endif
}

}  // namespace vexo::host
