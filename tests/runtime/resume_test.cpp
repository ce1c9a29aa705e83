// Resuming: a recording replayed as fast as it can, then live from that
// exact state, with an edited script; where the edit asks for other input it
// goes live there, and says so; with VEXO_RECORD the whole run is recorded
// again, so a chain of edits keeps its place.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "vexo_runner.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A game loop at 60 frames a second whose state comes from its input: random
// steps (the seed), the keys polled, the clock. It prints its state every 50
// frames and at the end, and whether the clock ever ran backwards.
std::string game(int frames, const std::string& colour, const std::string& extraAt100 = "") {
    return "openwindow(64, 48, 32, 'resume') setframetimer(60)\n"
           "local x, keys, last, backwards = 0, 0, timerticks(), false\n"
           "for i = 1, " + std::to_string(frames) + " do\n"
           "  if getkey() ~= 0 then keys = keys + 1 end\n"
           "  x = x + rnd(5)\n"
           "  " + extraAt100 + "\n"
           "  local now = timerticks() if now < last then backwards = true end last = now\n"
           "  cls() colour(" + colour + ") fillbox(x % 60, 10, x % 60 + 4, 14) drawtext(1, 30, tostring(i))\n"
           "  if i % 50 == 0 or i == " + std::to_string(frames) + " then print(i, x, keys) end\n"
           "  sync()\n"
           "end\n"
           "print('clock went backwards', backwards)\n";
}

double secondsOf(const std::function<void()>& run) {
    auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

RunOptions with(const fs::path& dir, std::map<std::string, std::string> variables) {
    RunOptions options = inDirectory(dir);
    options.environment = std::move(variables);
    return options;
}

TEST(Resume, CatchesUpFastThenGoesOnLiveWithTheEditedScript) {
    fs::path dir = testDirectory();
    writeFile(dir / "g.lua", game(150, "255, 0, 0"));
    RunResult recorded;
    double recordedSeconds = secondsOf([&] { recorded = runProgram(vexoBinary, {"g.lua"}, with(dir, {{"VEXO_RECORD", "play.vexorec"}})); });
    ASSERT_EQ(recorded.status, 0) << recorded.out;
    ASSERT_EQ(recorded.out.substr(recorded.out.size() - 27), "clock went backwards\tfalse\n");

    // Another colour and 20 more frames; the same state at 50, 100 and 150.
    writeFile(dir / "g.lua", game(170, "0, 0, 255"));
    RunResult resumed;
    double resumedSeconds = secondsOf([&] {
        resumed = runProgram(vexoBinary, {"g.lua"}, with(dir, {{"VEXO_RESUME", "play.vexorec"}, {"VEXO_RECORD", "again.vexorec"}}));
    });
    EXPECT_EQ(resumed.status, 0);
    EXPECT_EQ(resumed.err, "");
    std::string upTo150 = recorded.out.substr(0, recorded.out.find("clock"));
    EXPECT_TRUE(resumed.out.starts_with(upTo150)) << resumed.out;
    EXPECT_NE(resumed.out.find("\n170\t"), std::string::npos) << resumed.out;
    EXPECT_TRUE(resumed.out.ends_with("clock went backwards\tfalse\n")) << resumed.out;
    EXPECT_LT(resumedSeconds, 0.45 * recordedSeconds) << resumedSeconds << " s against " << recordedSeconds << " s";

    // The new recording holds the whole run: it replays to the same output.
    RunResult replayed = runProgram(vexoBinary, {"g.lua"}, with(dir, {{"VEXO_REPLAY", "again.vexorec"}}));
    EXPECT_EQ(replayed.out, resumed.out);
    EXPECT_EQ(replayed.status, 0);
}

TEST(Resume, AnEditAskingForOtherInputGoesLiveThere) {
    fs::path dir = testDirectory();
    writeFile(dir / "g.lua", game(150, "255, 0, 0"));
    RunResult recorded = runProgram(vexoBinary, {"g.lua"}, with(dir, {{"VEXO_RECORD", "play.vexorec"}}));
    ASSERT_EQ(recorded.status, 0);

    writeFile(dir / "g.lua", game(150, "255, 0, 0", "if i == 100 then getkey() end"));
    RunResult resumed = runProgram(vexoBinary, {"g.lua"}, with(dir, {{"VEXO_RESUME", "play.vexorec"}}));
    EXPECT_EQ(resumed.status, 0);
    EXPECT_EQ(resumed.err, "resumed live at frame 100 of 150: the script asked for a delay of 5 ms where the recording has a tick count\n");
    std::string upTo50 = recorded.out.substr(0, recorded.out.find("\n") + 1);
    EXPECT_TRUE(resumed.out.starts_with(upTo50)) << resumed.out;
    EXPECT_TRUE(resumed.out.ends_with("clock went backwards\tfalse\n")) << resumed.out;

    // Resume and replay together make no sense; a damaged file is refused as a replay's is.
    RunResult both = runProgram(vexoBinary, {"g.lua"}, with(dir, {{"VEXO_RESUME", "play.vexorec"}, {"VEXO_REPLAY", "play.vexorec"}}));
    EXPECT_EQ(both.out, "Error: VEXO_RESUME and VEXO_REPLAY cannot be set together\n");
    EXPECT_EQ(both.status, 1);
    writeFile(dir / "bad.vexorec", "VEXOREC");
    RunResult bad = runProgram(vexoBinary, {"g.lua"}, with(dir, {{"VEXO_RESUME", "bad.vexorec"}}));
    EXPECT_EQ(bad.out, "Error: bad.vexorec is damaged (it ends after its first bytes)\n");
    EXPECT_EQ(bad.status, 1);
}

// The frame timer keeps its rhythm across the go-live, so the recording made
// while resuming replays exactly, and resuming from it again goes live at
// its end: even when the last frame caught up with was late, which leaves
// the next frame due sooner than a fresh rhythm would.
TEST(Resume, ARecordingMadeWhileResumingReplaysAfterALateFrame) {
    auto loop = [](int frames) {
        return "openwindow(64, 48, 32, '') setframetimer(60)\n"
               "for i = 1, " + std::to_string(frames) + " do\n"
               "  if i == 10 then local t = timerticks() while timerticks() - t < 30 do end end\n"
               "  getkey() sync()\n"
               "end\n"
               "print('done')\n";
    };
    fs::path dir = testDirectory();
    writeFile(dir / "g.lua", loop(10));
    ASSERT_EQ(runProgram(vexoBinary, {"g.lua"}, with(dir, {{"VEXO_RECORD", "first.vexorec"}})).status, 0);
    writeFile(dir / "g.lua", loop(20));
    RunResult resumed = runProgram(vexoBinary, {"g.lua"}, with(dir, {{"VEXO_RESUME", "first.vexorec"}, {"VEXO_RECORD", "second.vexorec"}}));
    ASSERT_EQ(resumed.out, "done\n");
    RunResult replayed = runProgram(vexoBinary, {"g.lua"}, with(dir, {{"VEXO_REPLAY", "second.vexorec"}}));
    EXPECT_EQ(replayed.out, "done\n");
    EXPECT_EQ(replayed.status, 0);
    RunResult again = runProgram(vexoBinary, {"g.lua"}, with(dir, {{"VEXO_RESUME", "second.vexorec"}}));
    EXPECT_EQ(again.err, "") << "it went live before the recording's end";
    EXPECT_EQ(again.out, "done\n");
}

}  // namespace
}  // namespace vexo::test
