// The particle arithmetic: making, moving, placing and the update pass.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "particles/particle_pool.h"

namespace vexo::particles {
namespace {

// A random source that hands out the given values in turn and counts draws.
struct ScriptedRandom {
    // Reading with at() makes a draw beyond the list throw, so a function that draws too often
    // fails its test.
    std::vector<double> values;
    std::size_t drawn = 0;
    // The returned function holds a pointer to this object, which must outlive it. Sources taken
    // from the same object share the drawn counter, so a second particle goes on where the first
    // stopped.
    RandomSource source() {
        return [this] { return values.at(drawn++); };
    }
};

TEST(ParticlePool, NewParticleDrawsLifeDirectionAndSizeInOrder) {
    // In order, the draws set life (0.5 * 50 = 25), dx, dy and size (0.5 * 2 + 1 = 2).
    ScriptedRandom r{{0.5, 0.25, 0.75, 0.5}};
    TParticle p = newParticle(100, -7, 50, 1, 2, 300, 2, TSize::Random, r.source());
    EXPECT_EQ(r.drawn, 4u);
    EXPECT_EQ(p.x, 100.0f);
    EXPECT_EQ(p.y, -7.0f);
    EXPECT_EQ(p.life, 25);
    // A draw of 0.25 turns toward -x and 0.75 toward +x, at 5/9 of a pixel.
    EXPECT_EQ(p.dx, -0.5555556f);
    EXPECT_EQ(p.dy, 0.5555556f);
    EXPECT_EQ(p.size, 2);
    EXPECT_EQ(p.red, 1);
    EXPECT_EQ(p.green, 2);
    // Colour values are stored as given, even beyond 255.
    EXPECT_EQ(p.blue, 300);
}

// The second particle uses the last four values. 2.5 goes down to 2 while 1.5 and 3.5 go up to 2
// and 4; rounding halves up would make a.life 3 and b.size 4.
TEST(ParticlePool, LifeAndRandomSizeRoundHalvesToEven) {
    ScriptedRandom r{{0.5, 0.0, 0.0, 0.5, 0.5, 0.0, 0.0, 0.5}};
    TParticle a = newParticle(0, 0, 5, 0, 0, 0, 3, TSize::Random, r.source());
    TParticle b = newParticle(0, 0, 7, 0, 0, 0, 5, TSize::Random, r.source());
    EXPECT_EQ(a.life, 2);  // 2.5
    EXPECT_EQ(a.size, 3);  // 1.5 + 1
    EXPECT_EQ(b.life, 4);  // 3.5
    EXPECT_EQ(b.size, 3);  // 2.5 + 1
    EXPECT_EQ(a.dx, -1.1111112f);  // the fastest move: 10/9 of a pixel
}

TEST(ParticlePool, NormalSizeTakesTheSettingWithoutADraw) {
    // There are just three values, so a draw for the size would throw.
    ScriptedRandom r{{0.9, 0.5, 0.5}};
    TParticle p = newParticle(0, 0, 10, 0, 0, 0, 5, TSize::Normal, r.source());
    EXPECT_EQ(r.drawn, 3u);
    EXPECT_EQ(p.size, 5);
    EXPECT_EQ(p.life, 9);
}

TEST(ParticlePool, RandomSizeOfTheLargestSettingsStaysInRange) {
    // This is the largest 32-bit fraction below 1. Times INT32_MAX it gives 2147483646.5, which
    // rounds to the even 2147483646, and adding 1 just reaches INT32_MAX without overflow. For
    // INT32_MIN, -2147483647.5 rounds to -2147483648, and adding 1 gives INT32_MIN + 1.
    const double highest = 4294967295.0 / 4294967296.0;
    ScriptedRandom r{{0.0, 0.5, 0.5, highest, 0.0, 0.5, 0.5, highest}};
    EXPECT_EQ(newParticle(0, 0, 0, 0, 0, 0, INT32_MAX, TSize::Random, r.source()).size, INT32_MAX);
    EXPECT_EQ(newParticle(0, 0, 0, 0, 0, 0, INT32_MIN, TSize::Random, r.source()).size, INT32_MIN + 1);
}

TEST(ParticlePool, MovingSpeedsUpByAThousandthAndCountsDownLife) {
    TParticle p{10.0f, 20.0f, 1.0f, -0.5f, 100, 2, 0, 0, 0};
    moveParticle(p);
    // The position moves by the old speed before the speed grows, so x is exactly 11 and not
    // 11.001.
    EXPECT_EQ(p.x, 11.0f);
    EXPECT_EQ(p.y, 19.5f);
    EXPECT_EQ(p.life, 99);
    // One move is already done, so the loop starts at 1 to make a hundred. The speed is then 1.001
    // to the power 100, compared loosely because float rounding adds up.
    for (int i = 1; i < 100; ++i) moveParticle(p);
    EXPECT_EQ(p.life, 0);
    EXPECT_NEAR(p.dx, 1.1051157, 1e-5);  // a tenth faster after a hundred moves
    EXPECT_NEAR(p.dy, -0.5525579, 1e-5);
}

TEST(ParticlePool, PixelPositionRoundsHalvesToEven) {
    // Infinity and NaN have no pixel, and both give 0.
    struct Case {
        float x, y;
        int32_t px, py;
    } cases[] = {{2.5f, 3.5f, 2, 4}, {-0.5f, -1.5f, 0, -2}, {2.4f, 2.6f, 2, 3}, {INFINITY, NAN, 0, 0}};
    for (const auto& c : cases) {
        TParticle p{c.x, c.y, 0, 0, 0, 0, 0, 0, 0};
        PixelPosition at = pixelPosition(p);
        EXPECT_EQ(at.x, c.px) << c.x;
        EXPECT_EQ(at.y, c.py) << c.y;
    }
}

TEST(ParticlePool, UpdateDrawsEveryParticleAndRetiresOnlyThoseExpiredAtTheStart) {
    // Lives 0, 3, 1, 0 and 2: the colours tell the particles apart.
    std::vector<TParticle> pool;
    int lives[] = {0, 3, 1, 0, 2};
    // The index serves as both the start x and the red value, so a drawn position can be traced
    // back to its particle.
    for (int i = 0; i < 5; ++i) pool.push_back({float(i), 0.0f, 1.0f, 0.0f, lives[i], 1, i, 0, 0});
    std::vector<int> drawn;
    std::vector<float> drawnAt;
    auto record = [&](const TParticle& p) {
        drawn.push_back(p.red);
        drawnAt.push_back(p.x);
    };
    // Particles 1, 2 and 4 move one pixel before they are drawn. Particle 2 uses up its last life
    // here but stays in the pool, because removal goes by the life at the start of the pass.
    updatePool(pool, record);
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(drawnAt, (std::vector<float>{0, 2, 3, 3, 5}));  // expired ones drawn where they stopped
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[0].red, 1);
    EXPECT_EQ(pool[1].red, 2);
    EXPECT_EQ(pool[2].red, 4);
    EXPECT_EQ(pool[1].life, 0);

    // The recorder appends, so the first pass must be cleared away before the second is compared.
    drawn.clear();
    drawnAt.clear();
    updatePool(pool, record);
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(drawnAt, (std::vector<float>{2 + 1.001f, 3, 5 + 1.001f}));  // particle 2 is out of life: drawn, not moved
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool[0].red, 1);
    EXPECT_EQ(pool[1].red, 4);
}

TEST(ParticlePool, WordsNamingTypesAndSizeModes) {
    struct Case {
        const char* word;
        bool known;
        TPType type;
    } types[] = {
        {"fillcircle", true, ptFillcircle}, {"Circle", true, ptCircle}, {"FILLBOX", true, ptFillbox},
        {"box", true, ptBox},               {"dOt", true, ptDot},       {"image", true, ptImage},
        {"boxes", false, ptDot},            {"", false, ptDot},         {" box", false, ptDot},
    };
    for (const auto& c : types) {
        // An unknown word must leave the output argument untouched, so ptDot in those rows means
        // unchanged. For "dOt" only the returned flag shows that the word was recognised.
        TPType type = ptDot;
        EXPECT_EQ(particleTypeNamed(c.word, type), c.known) << c.word;
        EXPECT_EQ(type, c.type) << c.word;
    }
    // Starting from Random makes the first successful lookup visible; "big" must then leave Normal
    // in place.
    TSize mode = TSize::Random;
    EXPECT_TRUE(sizeModeNamed("nOrMaL", mode));
    EXPECT_EQ(mode, TSize::Normal);
    EXPECT_FALSE(sizeModeNamed("big", mode));
    EXPECT_EQ(mode, TSize::Normal);
    EXPECT_TRUE(sizeModeNamed("random", mode));
    EXPECT_EQ(mode, TSize::Random);
}

}  // namespace
}  // namespace vexo::particles
