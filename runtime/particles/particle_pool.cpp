/*
 * Makes particles from a caller's random source and turns script words into pool settings. Both
 * lookups uppercase the word first, so the names compared against must be in capitals.
 */
#include "particles/particle_pool.h"

#include "host/numbers.h"
#include "host/text.h"

namespace vexo::particles {

TParticle newParticle(int32_t px, int32_t py, int32_t cycle, int32_t red, int32_t green, int32_t blue,
                      int32_t sizeSetting, TSize sizeMode, const RandomSource& rnd) {
    TParticle p{};
    p.x = static_cast<float>(px);
    p.y = static_cast<float>(py);
    // A cycle of 100 and a draw of 0.25 give 25 updates. A life of 0 is possible: updatePool then
    // draws the particle once, unmoved, and drops it.
    p.life = host::round(cycle * rnd());
    // Maps a draw in [0, 1) to a speed from about -1.11 to 1.11 pixels per update.
    p.dx = static_cast<float>((rnd() * 2.0 - 1.0) / 0.9);
    p.dy = static_cast<float>((rnd() * 2.0 - 1.0) / 0.9);
    // rnd stays below 1, so the rounded part stays below INT32_MAX.
    p.size = sizeMode == TSize::Random ? host::round(sizeSetting * rnd()) + 1 : sizeSetting;
    p.red = red;
    p.green = green;
    p.blue = blue;
    return p;
}

bool particleTypeNamed(const std::string& word, TPType& type) {
    static const struct {
        const char* name;
        TPType type;
    } names[] = {
        {"FILLCIRCLE", ptFillcircle}, {"CIRCLE", ptCircle}, {"FILLBOX", ptFillbox},
        {"BOX", ptBox},               {"DOT", ptDot},       {"IMAGE", ptImage},
    };
    std::string upper = host::uppercase(word);
    for (const auto& n : names)
        if (upper == n.name) {
            // Written only on a match, so an unknown word leaves the caller's setting as it was.
            type = n.type;
            return true;
        }
    return false;
}

bool sizeModeNamed(const std::string& word, TSize& mode) {
    std::string upper = host::uppercase(word);
    if (upper == "RANDOM") mode = TSize::Random;
    else if (upper == "NORMAL") mode = TSize::Normal;
    else return false;
    return true;
}

}  // namespace vexo::particles
