// Number functions. Every argument is a double; none fails: values outside
// the range a function is made for give the defined results noted here.
#pragma once

#include <cstdint>

namespace vexo::host {

// Nearest integer, halves to the even neighbour, as the low 32 bits of the
// exact integer (signed); NaN and infinities give 0.
int32_t round(double x);
// Truncated toward zero, as the low 32 bits (signed); NaN and infinities give 0.
// (`int` itself is a keyword.)
int32_t int_(double x);
// The truncated value cut to 32 bits, stepped down (floor) or up (ceil) by
// one when x has a fractional part of that sign. 0 beyond +-2^63 and for NaN.
double floor(double x);
double ceil(double x);

// Computed in extended precision. None returns an infinity or NaN: a
// negative or NaN argument of sqrt, an infinite or NaN argument, and an exp
// beyond the range of a double all give 0.
double sqrt(double x);
double abs(double x);
double cos(double x);
double sin(double x);
double exp(double x);

// The generator's next output / 2^32: in [0, 1).
double rnd();

// a + b as the low 32 bits (signed): script integers and coordinates wrap.
constexpr int32_t wrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace vexo::host
