// The particle records and the arithmetic of the pool: making a particle,
// moving it, where it is drawn, and one update pass over the pool.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
void moveParticle(TParticle& p);

// The pixel a particle is drawn at: its position to nearest, halves to even.
struct PixelPosition {
    int32_t x, y;
};
PixelPosition pixelPosition(const TParticle& p);

// One pass: every particle that is live at the start moves; every particle
// is drawn, in pool order; those expired at the start then leave the pool,
// the others keep their order.
template <class Draw>
void updatePool(std::vector<TParticle>& pool, Draw draw) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        TParticle p = pool[i];
        bool live = p.life > 0;
        if (live) moveParticle(p);
        draw(p);
        if (live) pool[kept++] = p;
    }
    pool.resize(kept);
}

// The type or size mode a script's word names, in any case; false for a
// word that names none.
bool particleTypeNamed(const std::string& word, TPType& type);
bool sizeModeNamed(const std::string& word, TSize& mode);

}  // namespace vexo::particles
