#include "particle_pass.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/vexoengine.h"
#include "engine/window.h"
#include "host/random.h"
#include "lua_loops.h"
#include "particle_loop.h"
#include "particles/particle_pool.h"
#include "particles/uParticle.h"

namespace bench {

namespace {

namespace particles = vexo::particles;

constexpr uint32_t seed = 2026;
constexpr int bursts = 100, perBurst = 1000;
// Lives long enough that few particles leave the pool during the run.
constexpr int32_t cycle = 100'000;

// The burst points: a 10 by 10 grid over the 640 by 480 screen.
int32_t burstX(int b) { return 32 + 64 * (b % 10); }
int32_t burstY(int b) { return 24 + 48 * (b / 10); }

void fillRuntimePool() {
    vexo::host::seedRandom(seed);
    particles::resetparticles();
    particles::setparticlesize(2, "random");
    for (int b = 0; b < bursts; ++b) particles::createparticles(burstX(b), burstY(b), perBurst, cycle, 255, 128 + b, b);
}

// The same particles, from the same draws, in the C record.
std::vector<c_particle> cParticles() {
    vexo::host::seedRandom(seed);
    std::vector<c_particle> pool;
    for (int b = 0; b < bursts; ++b)
        for (int i = 0; i < perBurst; ++i) {
            particles::TParticle p = particles::newParticle(burstX(b), burstY(b), cycle, 255, 128 + b, b, 2,
                                                            particles::TSize::Random, vexo::host::nextRandom);
            pool.push_back({p.x, p.y, p.dx, p.dy, p.life, p.size, p.red, p.green, p.blue});
        }
    return pool;
}

// The pools of one case. There is one runtime pool, so a case fills the pools
// when its first block runs (raw C comes first), not when it is made: its
// first round is then slower, which the median over the rounds ignores.
struct ParticlePools {
    std::string shape;
    c_particle_shape cShape;
    std::vector<c_particle> raw, minimal;
    long rawCount = 0, minimalCount = 0;
    bool filled = false;
};

ParticlePools* minimalPools = nullptr;

void fill(ParticlePools& pools) {
    if (pools.filled) return;
    vexo::engine::alphachannel(255);
    particles::setparticletype(pools.shape);
    fillRuntimePool();
    pools.raw = pools.minimal = cParticles();
    pools.rawCount = pools.minimalCount = static_cast<long>(pools.raw.size());
    minimalPools = &pools;
    pools.filled = true;
}

void runCPass(std::vector<c_particle>& storage, long& count, c_particle_shape shape) {
    c_particle_pool pool{storage.data(), count};
    c_particle_pass(&pool, vexo::engine::screenSurface, shape, vexo::engine::drawAlpha);
    count = pool.count;
}

int minimalUpdateParticles(lua_State*) {
    runCPass(minimalPools->minimal, minimalPools->minimalCount, minimalPools->cShape);
    return 0;
}

}  // namespace

Case particleCase(lua_State* runtime, lua_State* minimal, const char* shape) {
    static std::vector<std::unique_ptr<ParticlePools>> allPools;
    auto& pools = *allPools.emplace_back(std::make_unique<ParticlePools>());
    pools.shape = shape;
    pools.cShape = pools.shape == "dot" ? c_dot : c_fillcircle;
    lua_register(minimal, "updateparticles", minimalUpdateParticles);
    return {std::string("100,000 particles, ") + shape, 200, 2,
            {"the pass as a plain C loop",
             [&pools](long frames) {
                 fill(pools);
                 for (long i = 0; i < frames; ++i) runCPass(pools.raw, pools.rawCount, pools.cShape);
             }},
            {"the C pass as a bare lua_CFunction, Lua loop", luaLoop(minimal, "updateparticles()")},
            {"vexo updateparticles, Lua loop", luaLoop(runtime, "updateparticles()")},
            Goal::AtMostMinimalTime, 1.30};
}

}  // namespace bench
