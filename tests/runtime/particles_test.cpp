// The particle pool: bursts drawn through the engine and read back from the
// screen. Directions, lives and random sizes depend on the generator's seed,
// so the checks are on what holds for every seed: bounds, counts, shapes of
// particles that never move (a cycle of 0 gives a life of 0), and draws
// foretold from the generator's own earlier outputs.
#include <gtest/gtest.h>

#include <string>

#include "expression_cases.h"
#include "registry_rows.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

// The window and the screen helpers rgb, extent, emptyafterclose and
// rndpredictor: fixtures/scripts/particles/screen.lua.
std::string prelude() { return fixtureScript("particles", "screen"); }

// Puts the window and the screen helpers in front of the script. Tests that need a run without a
// window call runScript directly instead.
RunResult runParticles(const std::string& script) { return runScript(prelude() + script); }

// One update moves each particle before or as it draws it, so the box must leave room for a move
// of about 1 and a radius of up to 3: 64 - 4 = 60 and 64 + 4 = 68. The smallest radius, 1, covers
// x - 1 to x + 1, hence a spread of at least 2. The match yields strings, which tonumber turns
// into numbers before they are compared.
TEST(Particles, BurstDrawsRedFilledCirclesNearThePoint) {
    RunResult r = runParticles(R"(
createparticles(64, 64, 10, 50, 255, 0, 0)
updateparticles()
local x1, y1, x2, y2, colours = extent():match('(%S+) (%S+) (%S+) (%S+) (.*)')
x1, y1, x2, y2 = tonumber(x1), tonumber(y1), tonumber(x2), tonumber(y2)
-- one move of at most 1/0.9, a radius of 1 to 3
print(x1 >= 60 and y1 >= 60 and x2 <= 68 and y2 <= 68, x2 - x1 >= 2, colours)
)");
    // The last field is the rest of extent's answer, so a second colour anywhere in it would fail
    // the comparison.
    EXPECT_EQ(r.out, "true\ttrue\t255,0,0\n");
}

// The cls before each of the first ten updates leaves only the last positions for extent. Ten
// moves add up to about 11.2 pixels, and with a radius of 3 that is 14.2, inside the 15 allowed
// each way around 64. A life of up to 20 needs 21 updates until the pool is empty: a life of 0
// still takes one.
TEST(Particles, ParticlesMoveWithinTheirSpeedAndRetireAfterTheirCycle) {
    RunResult r = runParticles(R"(
createparticles(64, 64, 50, 20, 0, 255, 0)
for i = 1, 10 do cls() updateparticles() end
local x1, y1, x2, y2 = extent():match('(%S+) (%S+) (%S+) (%S+)')
-- ten moves of at most 1/0.9 growing by a thousandth each, a radius of up to 3
print(tonumber(x1) >= 49 and tonumber(y1) >= 49 and tonumber(x2) <= 79 and tonumber(y2) <= 79)
for i = 11, 21 do updateparticles() end
print(emptyafterclose())
)");
    EXPECT_EQ(r.out, "true\nempty\n");
}

// A life of 0 still gets one drawing. The update draws the particle at its starting point without
// moving it and then drops it, so the pool is empty when the window closes. The other tests rely
// on this to probe exact pixels.
TEST(Particles, ExpiredParticlesAreDrawnOnceWhereTheyAre) {
    RunResult r = runParticles(R"(
createparticles(10, 10, 4, 0, 255, 255, 255)
updateparticles()
print(rgb(10, 10))
print(emptyafterclose())
)");
    EXPECT_EQ(r.out, "255,255,255\nempty\n");
}

// Each row sets its type in a different mix of cases, so the names must be matched without regard
// to case. The size is a radius for the circles and an offset to the far corner for the boxes:
// size 3 at (20, 20) fills the box up to (23, 23). A dot ignores the size.
TEST(Particles, ShapesByType) {
    // A particle of size 3 that stays at (20, 20); the probes print green.
    struct Case {
        const char* type;
        // Points as the items of a Lua table, pasted into the script as they stand.
        const char* probes;
        // The green value at each probe, in the order of the probes. For fillcircle, (23, 20) lies
        // 3 from the centre and is lit; (23, 23) lies about 4.2 away and stays dark.
        const char* green;
    } cases[] = {
        {"DOT", "{20, 20}, {21, 20}, {20, 21}", "200 0 0"},
        {"fillcircle", "{20, 20}, {23, 20}, {20, 17}, {24, 20}, {23, 23}", "200 200 200 0 0"},
        {"Circle", "{23, 20}, {20, 23}, {20, 20}, {24, 20}", "200 200 0 0"},
        {"fillBox", "{20, 20}, {23, 23}, {22, 21}, {24, 23}, {19, 20}", "200 200 200 0 0"},
        {"box", "{20, 20}, {23, 23}, {23, 20}, {21, 21}, {24, 24}", "200 200 200 0 0"},
    };
    for (const auto& c : cases) {
        // The second setparticletype names an unknown type, which must leave the first one in
        // force; if it changed anything, the probes would not fit the row.
        RunResult r = runParticles(std::string("setparticletype('") + c.type + "') setparticletype('triangle')\n" +
                                   "setparticlesize(3, 'Normal')\n"
                                   "createparticles(20, 20, 1, 0, 0, 200, 0)\n"
                                   "updateparticles()\n"
                                   "local seen = {}\n"
                                   "for _, p in ipairs({" + c.probes + "}) do seen[#seen + 1] = screengreen(p[1], p[2]) end\n"
                                   "print(table.concat(seen, ' '))\n");
        EXPECT_EQ(r.out, std::string(c.green) + "\n") << c.type;
    }
}

// Three stages at separate places: the image type before an image is set, with one, and after it
// is taken away by nil. Only the middle one draws, from (40, 40) to (43, 43) for a 4 by 4 image,
// in the image's own blue and not the red of the burst.
TEST(Particles, ImageParticlesDrawTheImageAtTheirCorner) {
    RunResult r = runParticles(R"(
img = createimage(4, 4)
startimagedraw(img) colour(0, 0, 250) fillbox(0, 0, 3, 3) stopimagedraw()
setparticletype('IMAGE')
createparticles(20, 20, 1, 0, 255, 0, 0)
updateparticles()
print(rgb(20, 20), rgb(23, 23), rgb(24, 24), rgb(19, 19))
setparticleimage(img)
createparticles(40, 40, 1, 0, 255, 0, 0)
updateparticles()
print(rgb(40, 40), rgb(43, 43), rgb(44, 44), rgb(39, 39))
setparticleimage(nil)
createparticles(60, 60, 1, 0, 255, 0, 0)
updateparticles()
print(rgb(60, 60))
)");
    EXPECT_EQ(r.out, "0,0,0\t0,0,0\t0,0,0\t0,0,0\n0,0,250\t0,0,250\t0,0,0\t0,0,0\n0,0,0\n");
}

// The unknown flag 'big' must leave the size at 5, so the box reaches (15, 15) and not (16, 16).
// For random sizes the predictor has to step in time with the bursts: three draws skipped, the
// fourth used. A draw of 0.6 gives round(2.4) = 2, so size 3 and a box 4 pixels wide. The bursts
// stand 10 apart so that boxes of up to 6 pixels never touch.
TEST(Particles, SizeSettings) {
    RunResult r = runScript(std::string(prelude()) + R"(
setparticletype('fillbox')
setparticlesize(5, 'normal')
setparticlesize(1, 'big')
createparticles(10, 10, 1, 0, 255, 255, 255)
updateparticles()
print(rgb(15, 15), rgb(16, 16))
-- random sizes from 1 to 5, each from the fourth draw of its particle: boxes
-- 2 to 6 pixels wide
setparticlesize(4, 'RANDOM')
local nextrnd, expected = rndpredictor(), {}
for i = 0, 11 do
  createparticles(4 + 10 * i, 40, 1, 0, 255, 255, 255)
  nextrnd() nextrnd() nextrnd()
  expected[#expected + 1] = round(4 * nextrnd()) + 2
end
cls()
updateparticles()
local widths = {}
for i = 0, 11 do
  local w = 0
  while screenred(4 + 10 * i + w, 40) == 255 do w = w + 1 end
  widths[#widths + 1] = w
end
local inrange = true
for _, w in ipairs(widths) do inrange = inrange and w >= 2 and w <= 6 end
widths, expected = table.concat(widths, ' '), table.concat(expected, ' ')
print(inrange, widths == expected or widths .. ' drawn, ' .. expected .. ' expected')
)");
    // On a mismatch the script prints the drawn and the expected widths in place of the second
    // true.
    EXPECT_EQ(r.out, "255,255,255\t0,0,0\ntrue\ttrue\n");
}

// The colour keeps the low byte of each number: 256 + 7 becomes 7, and both -1 and 511 become 255.
// The dot is far from the bursts, so its colour can only come from the drawing colour that
// updateparticles left behind.
TEST(Particles, DrawColourIsTheLastParticlesColour) {
    RunResult r = runParticles(R"(
createparticles(5, 5, 3, 10, 255, 0, 0)
createparticles(5, 5, 2, 10, 256 + 7, -1, 511)
updateparticles()
dot(100, 100)
print(rgb(100, 100))
)");
    EXPECT_EQ(r.out, "7,255,255\n");
}

// The same point is read in the image and on the screen, to show that the particle went to the
// image alone.
TEST(Particles, DrawsIntoTheImageTarget) {
    RunResult r = runParticles(R"(
img = createimage(32, 32)
startimagedraw(img)
setparticletype('dot')
createparticles(5, 5, 1, 0, 0, 0, 200)
updateparticles()
stopimagedraw()
print(imageblue(5, 5, img), screenblue(5, 5))
)");
    EXPECT_EQ(r.out, "200\t0\n");
}

// Closing the window makes a leftover particle visible: an update with particles in the pool then
// ends the script with the missing window line. A refused burst, negative or too large, must
// neither remove the particles already there nor block later ones, which is why 77 and 99 both
// appear. After the reset, (21, 20) is dark because the type is still a dot.
TEST(Particles, PoolCountsAndResets) {
    expectScripts({
        {"particles left need the window", "createparticles(5, 5, 5, 10, 1, 1, 1) closewindow() updateparticles() print('not reached')", noWindow},
        {"reset empties the pool", "createparticles(5, 5, 5, 10, 1, 1, 1) createparticles(5, 5, 3, 10, 1, 1, 1) resetparticles() print(emptyafterclose())",
         "empty\n"},
        {"reset keeps the settings",
         "setparticletype('dot') resetparticles() createparticles(20, 20, 1, 0, 9, 9, 9) updateparticles() print(rgb(20, 20), rgb(21, 20))",
         "9,9,9\t0,0,0\n"},
        {"negative and huge bursts add nothing",
         "createparticles(5, 5, -5, 10, 1, 1, 1) createparticles(5, 5, 2147483647, 10, 1, 1, 1) createparticles(5, 5, 0, 10, 1, 1, 1)"
         " createparticles(5, 5, 16777217, 10, 1, 1, 1)"
         " print(emptyafterclose())",
         "empty\n"},
        {"a burst after a refused one",
         "createparticles(5, 5, 1, 0, 0, 77, 0) createparticles(5, 5, 2147483647, 10, 1, 1, 1) createparticles(5, 5, -1, 10, 1, 1, 1)"
         " createparticles(30, 30, 1, 0, 0, 99, 0) updateparticles() print(screengreen(5, 5), screengreen(30, 30), emptyafterclose())",
         "77\t99\tempty\n"},
    }, prelude());
}

// The first update finds an empty pool and passes without a window. Settings, reset and bursts
// need none either; only the update with three particles waiting ends the script.
TEST(Particles, PoolWorksWithoutAWindowUntilDrawn) {
    RunResult r = runScript(R"(
updateparticles()
setparticlesize(3, 'normal') setparticletype('box') setparticleimage(nil) resetparticles()
createparticles(5, 5, 3, 10, 1, 1, 1)
print('made')
updateparticles()
print('not reached')
)");
    EXPECT_EQ(r.out, std::string("made\n") + noWindow);
    // The missing window ends the program with status 0, so only the printed line tells this end
    // from a normal one.
    EXPECT_EQ(r.status, 0);
}

// updateparticles and resetparticles accept extra arguments silently, so they add no line to the
// expected text. The last call returns no value, and print then adds an empty line after the usage
// text.
TEST(Particles, UsageTexts) {
    RunResult r = runScript(R"(
createparticles(1, 2, 3, 4, 5, 6)
setparticlesize(1)
setparticletype()
setparticleimage(1, 2)
updateparticles(1, 2, 3)
resetparticles(1)
print(setparticlesize(1, 2, 3))
)");
    EXPECT_EQ(r.out,
              usageLine("createparticles") +
              usageLine("setparticlesize") +
              usageLine("setparticletype") +
              usageLine("setparticleimage") +
              usageLine("setparticlesize") + "\n");
}

}  // namespace
}  // namespace vexo::test
