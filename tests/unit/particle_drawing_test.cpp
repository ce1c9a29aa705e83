// The particle pass draws pixel for pixel what the engine's own operations
// draw for the same particles, frame after frame: the same pool, made from
// the same seed, is moved and drawn by updateparticles and by a plain pass
// over colour, dot, fillcircle, circle, fillbox, box and putimage. Runs the
// engine in this process on SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/images.h"
#include "engine/primitives.h"
#include "engine/vexoengine.h"
#include "engine/window.h"
#include "host/numbers.h"
#include "host/random.h"
#include "particles/particle_pool.h"
#include "particles/uParticle.h"

namespace vexo::particles {
namespace {

// The pass as the engine's operations spell it: live particles move, every
// particle is drawn in its colour at its rounded position, the expired ones
// then leave and the others keep their order.
void referencePass(std::vector<TParticle>& pool, TPType type, SDL_Surface* image) {
    std::vector<TParticle> kept;
    for (TParticle p : pool) {
        bool live = p.life > 0;
        if (live) {
            p.x = p.x + p.dx;
            p.y = p.y + p.dy;
            p.dx = static_cast<float>(p.dx * 1.001);
            p.dy = static_cast<float>(p.dy * 1.001);
            p.life = p.life - 1;
        }
        engine::colour(p.red, p.green, p.blue);
        int32_t x = host::round(p.x), y = host::round(p.y);
        int32_t x2 = host::wrappingAdd(x, p.size), y2 = host::wrappingAdd(y, p.size);
        switch (type) {
            case ptDot: engine::dot(x, y); break;
            case ptFillcircle: engine::fillcircle(x, y, p.size); break;
            case ptCircle: engine::circle(x, y, p.size); break;
            case ptFillbox: engine::fillbox(x, y, x2, y2); break;
            case ptBox: engine::box(x, y, x2, y2); break;
            case ptImage: engine::putimage(x, y, image); break;
        }
        if (live) kept.push_back(p);
    }
    pool = kept;
}

std::vector<uint8_t> pixelsOf(SDL_Surface* s) {
    std::vector<uint8_t> pixels(static_cast<size_t>(s->pitch) * s->h);
    SDL_LockSurface(s);
    std::memcpy(pixels.data(), s->pixels, pixels.size());
    SDL_UnlockSurface(s);
    return pixels;
}

void setPixels(SDL_Surface* s, const std::vector<uint8_t>& pixels) {
    SDL_LockSurface(s);
    std::memcpy(s->pixels, pixels.data(), pixels.size());
    SDL_UnlockSurface(s);
}

struct Burst {
    int32_t px, py, number, cycle, red, green, blue;
};

// Bursts in the middle, across the edges, off the window, at coordinates
// that wrap at 16 bits and at the ends of the integer range; colours beyond
// 0..255.
const Burst bursts[] = {
    {80, 60, 120, 40, 255, 40, 0},     {0, 0, 30, 25, 300, -1, 77},      {159, 119, 30, 25, 10, 200, 250},
    {-3, 60, 20, 10, 0, 0, 255},       {40000, 30, 10, 5, 90, 90, 90},   {65566, 30, 10, 5, 1, 2, 3},
    {2147483647, 20, 5, 3, 9, 9, 9},   {-2147483647 - 1, 20, 5, 3, 8, 8, 8}, {80, 60, 40, 0, 0, 255, 0},
    {20, 100, 60, 30, 256 + 128, 512 + 64, 32},
};

std::vector<TParticle> referencePool(uint32_t seed, int32_t sizeSetting, TSize mode) {
    host::seedRandom(seed);
    std::vector<TParticle> pool;
    for (const Burst& b : bursts)
        for (int32_t i = 0; i < b.number; ++i)
            pool.push_back(newParticle(b.px, b.py, b.cycle, b.red, b.green, b.blue, sizeSetting, mode, host::nextRandom));
    return pool;
}

void fillPool(uint32_t seed) {
    host::seedRandom(seed);
    for (const Burst& b : bursts) createparticles(b.px, b.py, b.number, b.cycle, b.red, b.green, b.blue);
}

struct Scene {
    const char* type;
    TPType shape;
    int32_t depth;
    int32_t alpha;
    bool intoImage;
};

// Runs both passes, in the open window, on the same start for 45 frames and compares the drawing
// destination and the drawing colour after every frame.
void expectSamePixels(const Scene& scene) {
    std::string name = std::string(scene.type) + " depth " + std::to_string(scene.depth) + " alpha " +
                       std::to_string(scene.alpha) + (scene.intoImage ? " into an image" : " on the screen");
    engine::backcolour(0, 0, 40);
    engine::clearscreen();
    SDL_Surface* sprite = engine::createimage(5, 4);
    engine::startimagedraw(sprite);
    engine::colour(250, 120, 0);
    engine::fillbox(1, 0, 3, 3);
    engine::stopimagedraw();
    SDL_Surface* target = nullptr;
    if (scene.intoImage) {
        target = engine::createimage(150, 110);
        engine::startimagedraw(target);
        engine::clearscreen();
    }
    engine::alphachannel(scene.alpha);
    setparticletype(scene.type);
    setparticleimage(sprite);
    setparticlesize(3, "random");

    SDL_Surface* destination = engine::drawingSurface();
    const std::vector<uint8_t> start = pixelsOf(destination);
    std::vector<uint8_t> drawn = start, expected = start;
    std::vector<TParticle> pool = referencePool(11, 3, TSize::Random);
    resetparticles();
    fillPool(11);
    for (int frame = 0; frame < 45; ++frame) {
        setPixels(destination, drawn);
        updateparticles();
        drawn = pixelsOf(destination);
        engine::TColour colourAfter = engine::drawColour;

        setPixels(destination, expected);
        referencePass(pool, scene.shape, sprite);
        expected = pixelsOf(destination);

        ASSERT_TRUE(drawn == expected) << name << ", frame " << frame;
        ASSERT_TRUE(std::memcmp(&colourAfter, &engine::drawColour, sizeof colourAfter) == 0) << name << ", frame " << frame;
    }
    EXPECT_TRUE(pool.empty()) << name;
    // SDL blends no per-surface alpha into an 8-bit surface: those images vanish.
    bool blendsNothing = scene.shape == ptImage && scene.depth == 8 && scene.alpha != 255;
    EXPECT_TRUE(blendsNothing || drawn != start) << name << ": nothing drawn";
    if (scene.intoImage) engine::stopimagedraw();
    engine::freeimage(target);
    engine::freeimage(sprite);
    engine::alphachannel(255);
}

TEST(ParticleDrawing, PixelPositionIsTheRoundFunctionsResultForEveryFloat) {
    // Halves, the edges of 32 bits, beyond them, beyond 64 bits, extremes.
    const float values[] = {0.5f,           1.5f,           -2.5f,       -0.0f,        8388609.0f, 2147483520.0f,
                            2147483648.0f,  -2147483648.0f, 3e9f,        -3e9f,        4294967296.0f,
                            9.2e18f,        -9.2e18f,       9.3e18f,     -9.3e18f,     1e30f,      -FLT_MAX,
                            FLT_MAX,        INFINITY,       -INFINITY,   NAN,          1e-40f};
    for (float v : values) {
        TParticle p{v, -v, 0, 0, 0, 0, 0, 0, 0};
        PixelPosition at = pixelPosition(p);
        EXPECT_EQ(at.x, host::round(v)) << v;
        EXPECT_EQ(at.y, host::round(-v)) << -v;
    }
}

TEST(ParticleDrawing, EveryShapeMatchesTheEngineOperationsPixelForPixel) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const struct {
        const char* name;
        TPType shape;
    } shapes[] = {{"dot", ptDot},     {"fillcircle", ptFillcircle}, {"circle", ptCircle},
                  {"fillbox", ptFillbox}, {"box", ptBox},           {"image", ptImage}};
    for (int32_t depth : {32, 16, 8}) {
        engine::openwindow(160, 120, depth, "particles");
        for (const auto& shape : shapes)
            for (int32_t alpha : {255, 128})
                for (bool intoImage : {false, true}) expectSamePixels({shape.name, shape.shape, depth, alpha, intoImage});
        engine::closewindow();
    }
    resetparticles();
}

}  // namespace
}  // namespace vexo::particles
