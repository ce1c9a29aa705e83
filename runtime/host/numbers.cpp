#include "host/numbers.h"

#include <cfloat>
#include <cmath>

#include "host/conversions.h"
#include "host/random.h"

namespace vexo::host {

namespace {

constexpr double twoTo63 = 9223372036854775808.0;

// Integral part of x in 64 bits, for |x| below 2^63 only.
int64_t truncate64(double x) { return static_cast<int64_t>(x); }

int32_t low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// The real functions never hand out an infinity or NaN.
double finiteOrZero(long double r) {
    if (!std::isfinite(r) || std::fabs(r) > static_cast<long double>(DBL_MAX)) return 0.0;
    return static_cast<double>(r);
}

// t := x truncated, cut to 32 bits; then stepped by the sign of the fraction.
double stepFromTruncated(double x, int direction) {
    if (!(std::fabs(x) < twoTo63)) return 0.0;
    int64_t t = low32(truncate64(x));
    double fraction = x - std::trunc(x);
    if (direction < 0 && fraction < 0) t -= 1;
    if (direction > 0 && fraction > 0) t += 1;
    return static_cast<double>(low32(t));
}

}  // namespace

int32_t round(double x) { return truncateToInt32(std::nearbyint(x)); }

int32_t int_(double x) { return truncateToInt32(x); }

double floor(double x) { return stepFromTruncated(x, -1); }
double ceil(double x) { return stepFromTruncated(x, +1); }

double sqrt(double x) {
    if (!(x >= 0)) return 0.0;
    return finiteOrZero(std::sqrt(x));
}

double abs(double x) { return finiteOrZero(std::fabs(static_cast<long double>(x))); }
double cos(double x) { return finiteOrZero(std::cos(static_cast<long double>(x))); }
double sin(double x) { return finiteOrZero(std::sin(static_cast<long double>(x))); }
double exp(double x) { return finiteOrZero(std::exp(static_cast<long double>(x))); }

double rnd() { return nextRandom(); }

}  // namespace vexo::host
