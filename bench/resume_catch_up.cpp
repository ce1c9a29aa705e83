/*
 * Writes a small game script, plays it once with recording on, and builds a case that times whole
 * runs of it played live, replayed and resumed. The recording run has to finish before the case is
 * timed, because the other two variants read its file. Script and recording stay in a temporary
 * directory until the benchmark exits.
 */
#include "resume_catch_up.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "program_runs.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

constexpr const char* scene = R"(openwindow(640, 480, 32, 'scene') setframetimer(60)
local sprite = createimage(32, 32)
startimagedraw(sprite) colour(255, 200, 0) fillcircle(16, 16, 15) colour(0, 0, 0) fillcircle(16, 16, 6) stopimagedraw()
local x, y = {}, {}
for i = 1, 40 do x[i], y[i] = rnd(600), rnd(440) end
for frame = 1, 300 do
  if getkey() == 27 then break end
  cls()
  for i = 1, 40 do
    x[i] = (x[i] + rnd(5) - 2) % 608 y[i] = (y[i] + rnd(5) - 2) % 448
    putimage(x[i], y[i], sprite)
  end
  colour(255, 255, 255) drawtext(10, 10, 'frame ' .. frame .. '  score ' .. frame * 10)
  sync()
end
)";

}  // namespace

Case resumeCase() {
    fs::path dir = fs::temp_directory_path() / ("vexo-bench-resume-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("vexo-bench-resume-" + std::to_string(getpid()))); });
    fs::path script = dir / "scene.lua", recording = dir / "scene.vexorec";
    if (std::FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs(scene, f);
        std::fclose(f);
    }
    const std::vector<std::string> game{VEXO_RUNTIME, script.string()};
    // This plays the game through once while the case is being made, outside any timing.
    runOnce(game, {"VEXO_RECORD=" + recording.string()});
    // The live game stands in the raw C place, so the goal is resume time over play time. 300
    // frames at 60 a second last 5 seconds, and 0.05 of that allows 0.25 seconds. Three rounds of
    // one run each make the median the middle one.
    return {"resume: catch-up of 300 frames, 640x480 sprites and text", 3, 1,
            {"the game played live, 300 frames at 60 a second", runs(game)},
            {"VEXO_REPLAY of its recording", runs(game, {"VEXO_REPLAY=" + recording.string()})},
            {"VEXO_RESUME of its recording", runs(game, {"VEXO_RESUME=" + recording.string()})},
            Goal::AtMostRawCTime, 0.05};
}

}  // namespace bench
