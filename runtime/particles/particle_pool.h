// The particle records and the arithmetic of the pool: making a particle,
// moving it, where it is drawn, and one update pass over the pool.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "host/numbers.h"

namespace vexo::particles {

struct TParticle {
    float x, y;    // position in pixels
    float dx, dy;  // movement per update
    int32_t life;  // updates left; expired at 0 or less
    int32_t size;  // radius of a circle, edge of a box
    int32_t red, green, blue;
};

enum TPType : uint8_t { ptDot, ptFillcircle, ptCircle, ptFillbox, ptBox, ptImage };

enum class TSize : uint8_t { Random, Normal };

// A draw from a uniform generator in [0, 1).
using RandomSource = std::function<double()>;

// A particle at (px, py), drawing in this order: life, dx, dy and, in the
// Random size mode, the size.
TParticle newParticle(int32_t px, int32_t py, int32_t cycle, int32_t red, int32_t green, int32_t blue,
                      int32_t sizeSetting, TSize sizeMode, const RandomSource& rnd);

// One update of a live particle: it moves, speeds up by a thousandth and
// loses one update of life.
inline void moveParticle(TParticle& p) {
    p.x = p.x + p.dx;
    p.y = p.y + p.dy;
    p.dx = static_cast<float>(p.dx * 1.001);
    p.dy = static_cast<float>(p.dy * 1.001);
    p.life = p.life - 1;
}

// host::round of a position, inline. The processor's conversion rounds as
// nearbyint does (by the current rounding mode) and gives INT64_MIN for
// what it cannot convert (NaN, infinities, beyond 2^63), which takes
// host::round; the low 32 bits of the rounded value are host::round's.
inline int32_t roundedCoordinate(float v) {
#if defined(__x86_64__)
    const long long rounded = _mm_cvtss_si64(_mm_set_ss(v));
    if (rounded == INT64_MIN) [[unlikely]]
        return host::round(v);
    return static_cast<int32_t>(static_cast<uint32_t>(rounded));
#else
    return host::round(v);
#endif
}

// The pixel a particle is drawn at: its position to nearest, halves to even.
struct PixelPosition {
    int32_t x, y;
};
inline PixelPosition pixelPosition(const TParticle& p) { return {roundedCoordinate(p.x), roundedCoordinate(p.y)}; }

// One pass: every particle that is live at the start moves; every particle
// is drawn, in pool order; those expired at the start then leave the pool,
// the others keep their order.
template <class Draw>
void updatePool(std::vector<TParticle>& pool, Draw draw) {
    TParticle* const particles = pool.data();
    const std::size_t count = pool.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        TParticle& p = particles[i];
        bool live = p.life > 0;
        if (live) moveParticle(p);
        draw(static_cast<const TParticle&>(p));
        if (live) {
            if (kept != i) particles[kept] = p;
            ++kept;
        }
    }
    pool.resize(kept);
}

// The type or size mode a script's word names, in any case; false for a
// word that names none.
bool particleTypeNamed(const std::string& word, TPType& type);
bool sizeModeNamed(const std::string& word, TSize& mode);

}  // namespace vexo::particles
