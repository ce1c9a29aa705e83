// Runs the speed checks of the drawing core and prints one table of ratios
// against baselines measured in the same run.
#include <SDL/SDL_gfxPrimitives.h>
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_table.h"
#include "debugger_cost.h"
#include "engine/collisions.h"
#include "decoding/service.h"
#include "engine/live_handles.h"
#include "engine/scaled_screen.h"
#include "engine/vexoengine.h"
#include "engine/window.h"
#include "image_loading.h"
#include "resume_catch_up.h"
#include "keyed_images.h"
#include "lua_loops.h"
#include "minimal_bindings.h"
#include "particle_pass.h"
#include "scaled_redraw.h"

namespace {

using namespace bench;
namespace engine = vexo::engine;

Case spriteCase(lua_State* runtime, lua_State* minimal) {
    SDL_Surface* sprite = spriteImage();
    setHandle(runtime, "sprite", engine::handleOf(sprite));
    setHandle(minimal, "sprite", sprite);
    const std::string call = "putimage(100, 100, sprite)";
    return {"putimage 32x32 keyed sprite", 2'000'000, 20'000,
            {"SDL_SetAlpha and SDL_UpperBlit in a C loop",
             [sprite](long n) {
                 for (long i = 0; i < n; ++i) {
                     SDL_Rect at{100, 100, 0, 0};
                     SDL_SetAlpha(sprite, SDL_SRCALPHA | SDL_RLEACCEL, engine::drawAlpha);
                     SDL_UpperBlit(sprite, nullptr, engine::screenSurface, &at);
                 }
             }},
            {"bare lua_CFunction making the same two calls, Lua loop", luaLoop(minimal, call)},
            {"vexo putimage, Lua loop", luaLoop(runtime, call)},
            Goal::AtLeastMinimalSpeed, 0.95};
}

Case fillcircleCase(lua_State* runtime, lua_State* minimal, Uint8 alpha) {
    const std::string call = "fillcircle(160, 120, 5)";
    auto withAlpha = [alpha](std::function<void(long)> work) {
        return [alpha, work](long n) {
            engine::alphachannel(alpha);
            minimalAlpha = alpha;
            work(n);
        };
    };
    return {"fillcircle r5 alpha " + std::to_string(alpha), 2'000'000, 20'000,
            {"filledCircleRGBA in a C loop",
             withAlpha([alpha](long n) {
                 for (long i = 0; i < n; ++i) filledCircleRGBA(engine::screenSurface, 160, 120, 5, 255, 255, 255, alpha);
             })},
            {"bare lua_CFunction calling filledCircleRGBA, Lua loop", withAlpha(luaLoop(minimal, call))},
            {"vexo fillcircle, Lua loop", withAlpha(luaLoop(runtime, call))},
            Goal::AtLeastMinimalSpeed, 0.95};
}

Case boxcollCase(lua_State* runtime, lua_State* minimal) {
    const std::string call = "boxcoll(0, 0, 10, 10, 5, 5, 10, 10)";
    return {"boxcoll host-call overhead", 10'000'000, 100'000,
            {"engine boxcoll in a C loop",
             [](long n) {
                 volatile int32_t x = 5;
                 long hits = 0;
                 for (long i = 0; i < n; ++i) hits += engine::boxcoll(0, 0, 10, 10, x, 5, 10, 10);
                 if (hits != n) std::printf("boxcoll gave %ld hits\n", hits);
             }},
            {"bare lua_CFunction taking the 8 arguments, Lua loop", luaLoop(minimal, call)},
            {"vexo boxcoll, Lua loop", luaLoop(runtime, call)},
            Goal::AtMostMinimalTime, 1.10};
}

Case pixelcollCase(lua_State* runtime, lua_State* minimal) {
    SDL_Surface* a = checkerImage(64, true);
    SDL_Surface* b = checkerImage(64, false);
    if (!(a->flags & SDL_RLEACCEL) || !(b->flags & SDL_RLEACCEL)) std::printf("note: the images are not run-length encoded\n");
    if (engine::pixelcoll(a, 10, 10, b, 10, 10, 1) || !engine::pixelcoll(a, 10, 10, b, 11, 10, 1))
        std::printf("note: the checkerboards do not behave as intended\n");
    setHandle(runtime, "imageA", engine::handleOf(a));
    setHandle(runtime, "imageB", engine::handleOf(b));
    setHandle(minimal, "imageA", a);
    setHandle(minimal, "imageB", b);
    const std::string call = "pixelcoll(imageA, 10, 10, imageB, 10, 10, 1)";
    return {"pixelcoll 64x64 keyed, no contact", 5, 1,
            {"per-pixel locking scan called from C",
             [a, b](long n) {
                 for (long i = 0; i < n; ++i)
                     if (pixelcollLockingPerPixel(a, 10, 10, b, 10, 10, 1)) std::printf("unexpected contact\n");
             }},
            {"bare lua_CFunction running the per-pixel locking scan", luaLoop(minimal, call)},
            {"vexo pixelcoll (one lock per surface), Lua loop", luaLoop(runtime, call)},
            Goal::AtLeastMinimalSpeed, 5.0};
}

// The tick count read through the engine's input source (live, no
// recording) against a bare binding of SDL_GetTicks.
Case timerticksCase(lua_State* runtime, lua_State* minimal) {
    const std::string call = "timerticks()";
    return {"timerticks through the input source", 10'000'000, 100'000,
            {"SDL_GetTicks in a C loop",
             [](long n) {
                 volatile Uint32 sink = 0;
                 for (long i = 0; i < n; ++i) sink = SDL_GetTicks();
                 (void)sink;
             }},
            {"bare lua_CFunction pushing SDL_GetTicks, Lua loop", luaLoop(minimal, call)},
            {"vexo timerticks, Lua loop", luaLoop(runtime, call)},
            Goal::AtMostMinimalTime, 1.10};
}

// Keeps the process on the CPU it started on, so that the variants of a case
// are not measured on cores of different speed.
void stayOnOneCpu() {
    int cpu = sched_getcpu();
    if (cpu < 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

}  // namespace

int main(int argc, char** argv) {
    // loadimage starts this program again as its decoding helper.
    if (vexo::decoding::isDecodingHelper(argc, argv)) return vexo::decoding::serveDecoding(argc, argv);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // At 2x: the game's screen is a surface of its own, the window twice its
    // size; the drawing cases draw on the game's screen as a script does.
    engine::setDefaultScale(benchScale);
    engine::openwindow(640, 480, 32, "bench");
    // The decoding helper starts after the pinning and so inherits it: the
    // loadimage cases then compare decoding work done on the same CPU as the
    // floor's. Left to run on any CPU, it runs on whichever this virtual
    // machine gives it, some slower than others, and the ratio varies with
    // that placement rather than with the runtime's cost.
    stayOnOneCpu();
    startDecodingHelper();
    engine::clearscreen();
    minimalTarget = engine::screenSurface;

    lua_State* runtime = newRuntimeState();
    lua_State* minimal = newMinimalState();

    std::vector<Case> cases;
    cases.push_back(spriteCase(runtime, minimal));
    cases.push_back(fillcircleCase(runtime, minimal, 255));
    cases.push_back(fillcircleCase(runtime, minimal, 128));
    cases.push_back(boxcollCase(runtime, minimal));
    cases.push_back(pixelcollCase(runtime, minimal));
    cases.push_back(particleCase(runtime, minimal, "dot"));
    cases.push_back(particleCase(runtime, minimal, "fillcircle"));
    for (Case& c : imageLoadingCases(runtime, minimal)) cases.push_back(std::move(c));
    cases.push_back(startupCase());
    cases.push_back(resumeCase());
    cases.push_back(timerticksCase(runtime, minimal));
    cases.push_back(scaledRedrawCase(runtime));
    cases.push_back(debuggerCostCase());

    // An argument keeps only the cases whose name contains it.
    if (argc > 1) std::erase_if(cases, [argv](const Case& c) { return c.name.find(argv[1]) == std::string::npos; });

    bool met = runCases(cases);
    std::printf("\n%s\n", met ? "every goal met" : "some goals missed (see the met column)");
    return 0;
}
