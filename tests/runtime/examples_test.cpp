// The example programs: each runs headless for a few frames and ends
// cleanly, the interactive ones answer real keys and mouse clicks on a
// private X server, and the asset script still makes the assets in the tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "vexo_runner.h"
#include "xvfb.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

const fs::path examples = fs::canonical(fixtures / ".." / ".." / "examples");

// Runs an example; the runtime's frame limit bounds it, its last frame is saved as shot.
RunResult runExample(const std::string& name, const fs::path& shot, RunOptions options = {}, int frames = 3000) {
    options.environment["VEXO_FRAME_LIMIT"] = std::to_string(frames);
    options.environment["VEXO_FRAME_SHOT"] = shot.string();
    if (!options.environment.count("HOME")) options.environment["HOME"] = testDirectory().string();
    options.timeLimitSeconds = 60;
    return runProgram(vexoBinary, {(examples / name).string()}, options);
}

// Runs a Lua body with the saved picture loaded as `shot`; returns what it printed.
std::string inspectShot(const fs::path& shot, const std::string& body) {
    return runScript("openwindow(8, 8, 32, '') shot = loadimage('" + shot.string() + "')\n" + body).out;
}

std::string sizeOf(const fs::path& shot) { return inspectShot(shot, "print(imagewidth(shot), imageheight(shot))"); }

TEST(Examples, EachRunsHeadlessAndEnds) {
    struct Case {
        const char* script;
        int frames;
        const char* out;
        const char* size;
    } cases[] = {
        // The ball is served straight down onto the paddle: one hit.
        {"paddle.lua", 80, "Score: 1, misses: 0\n", "480\t360\n"},
        {"sprites.lua", 30, "Coins: 0, lives: 3\n", "480\t360\n"},
        {"particles.lua", 30, "Bursts: 0, shape: fillcircle\n", "560\t360\n"},
        {"tilemap.lua", 10, "Coins: 0 of 6\n", "480\t360\n"},
        {"highscore.lua", 10, "1\tAda\t9100\n2\tLinus\t7300\n3\tGrace\t5150\n4\tAlan\t3800\n5\tMargaret\t2600\n", "480\t360\n"},
        {"transforms.lua", 10, "Turned by hand: 0 degrees\n", "560\t400\n"},
        {"timing.lua", 20, "Frames: 20, paced by the clock\n", "480\t300\n"},
    };
    for (const auto& c : cases) {
        const fs::path shot = testDirectory() / (std::string(c.script) + ".bmp");
        RunResult r = runExample(c.script, shot, {}, c.frames);
        EXPECT_EQ(r.out, c.out) << c.script;
        EXPECT_EQ(r.err, "") << c.script;
        EXPECT_EQ(r.status, 0) << c.script;
        EXPECT_EQ(sizeOf(shot), c.size) << c.script;
    }
}

TEST(Examples, ScoresWritesItsTableOnFirstRun) {
    const fs::path home = testDirectory();
    RunOptions options;
    options.environment["HOME"] = home.string();
    const fs::path table = home / ".vexo-examples" / "scores.txt";
    RunResult r = runExample("scores.lua", home / "shot.bmp", options, 5);
    EXPECT_EQ(readFile(table), "00030 ada\n00020 alan\n00010 grace\n");
    EXPECT_NE(r.out.find(table.string()), std::string::npos) << r.out;  // the listing by system("ls -l ...")
    EXPECT_EQ(r.status, 0);

    // A second run reads it back rather than writing the default again.
    writeFile(table, "00077 zed\n");
    runExample("scores.lua", home / "shot.bmp", options, 5);
    EXPECT_EQ(readFile(table), "00077 zed\n");
}

TEST(Examples, AssetScriptMakesTheAssetsInTheTree) {
    const fs::path dir = testDirectory();
    fs::copy_file(examples / "assets" / "make-assets.lua", dir / "make-assets.lua");
    RunResult r = runProgram(vexoBinary, {(dir / "make-assets.lua").string()});
    EXPECT_EQ(r.out, "assets written\n");
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(examples / "assets")) {
        if (entry.path().filename() == "make-assets.lua") continue;
        EXPECT_TRUE(readFile(dir / entry.path().filename()) == readFile(entry.path())) << entry.path().filename();
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

// An example on a private X server while xdotool plays it: the driver finds
// its window by title (as $w), gives it the keyboard and runs the commands.
struct Played {
    RunResult game;
    RunResult driver;
};

Played play(const Xvfb& x, const std::string& script, const std::string& title, const std::string& commands,
            const fs::path& shot, const RunOptions& extra = {}) {
    RunOptions options = onDisplay(x);
    options.environment.insert(extra.environment.begin(), extra.environment.end());
    Played p;
    std::thread driver([&] {
        RunOptions d;
        d.environment["DISPLAY"] = x.display();
        d.timeLimitSeconds = 40;
        p.driver = runProgram("/bin/sh",
                              {"-ec", "w=$(timeout 20 xdotool search --sync --onlyvisible --name '^" + title +
                                          "$')\nxdotool windowfocus --sync $w sleep 0.3\n" + commands},
                              d);
    });
    p.game = runExample(script, shot, options);
    driver.join();
    return p;
}

class PlayedExample : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.running()); }
    Xvfb x;
    fs::path shot = testDirectory() / "shot.bmp";
};

TEST_F(PlayedExample, PaddleFollowsTheArrowKeys) {
    Played p = play(x, "paddle.lua", "VEXO paddle", "xdotool keydown Left sleep 0.6 keyup Left sleep 0.2 key Escape", shot);
    EXPECT_EQ(p.game.status, 0) << p.game.out;
    EXPECT_EQ(p.driver.status, 0) << p.driver.err;
    // Held left, the paddle runs to the left edge: yellow there, not in the middle.
    EXPECT_EQ(inspectShot(shot, "print(imagered(4, 335, shot), imageblue(4, 335, shot), imagered(240, 335, shot))"),
              "250\t40\t10\n");
}

TEST_F(PlayedExample, SpritesHeroTakesACoin) {
    Played p = play(x, "sprites.lua", "VEXO sprites", "xdotool keydown Up sleep 1.2 keyup Up sleep 0.2 key Escape", shot);
    EXPECT_EQ(p.game.out, "Coins: 1, lives: 3\n");
    EXPECT_EQ(p.game.status, 0);
}

TEST_F(PlayedExample, ParticlesBurstUnderAClickAndTheButtonsChooseTheShape) {
    Played p = play(x, "particles.lua", "VEXO particles",
                    "xdotool mousemove --window $w 200 200 sleep 0.2 mousedown 1 sleep 0.2 mouseup 1 sleep 0.2 "
                    "mousemove --window $w 320 15 sleep 0.2 mousedown 1 sleep 0.2 mouseup 1 sleep 0.3 key Escape",
                    shot);
    EXPECT_EQ(p.game.out, "Bursts: 1, shape: box\n");
    EXPECT_EQ(p.game.status, 0);
}

TEST_F(PlayedExample, TileMapHeroWalksToACoin) {
    Played p = play(x, "tilemap.lua", "VEXO tile map", "xdotool key --delay 150 Left Left Left Up sleep 0.3 key Escape", shot);
    EXPECT_EQ(p.game.out, "Coins: 1 of 6\n");
    EXPECT_EQ(p.game.status, 0);
}

TEST_F(PlayedExample, HighScoreTakesATypedName) {
    Played p = play(x, "highscore.lua", "VEXO high score",
                    "xdotool key Return sleep 0.5 type --delay 120 zoe; xdotool key Return sleep 0.5 key Escape", shot);
    EXPECT_EQ(p.game.out, "1\tAda\t9100\n2\tLinus\t7300\n3\tGrace\t5150\n4\tzoe\t4200\n5\tAlan\t3800\n");
    EXPECT_EQ(p.game.status, 0);
}

TEST_F(PlayedExample, ScoresSavesTheNewEntry) {
    RunOptions options;
    const fs::path home = testDirectory();
    options.environment["HOME"] = home.string();
    // The round lasts three seconds; the name is typed well after it ends,
    // so a busy machine that takes the first key late still scores five.
    Played p = play(x, "scores.lua", "VEXO scores",
                    "xdotool key space sleep 0.3 key --delay 150 space space space space space sleep 4 "
                    "type --delay 120 tester; xdotool key Return sleep 0.5 key Escape",
                    shot, options);
    EXPECT_EQ(p.game.status, 0);
    EXPECT_EQ(readFile(home / ".vexo-examples" / "scores.txt"), "00030 ada\n00020 alan\n00010 grace\n00005 tester\n");
}

TEST_F(PlayedExample, TransformsTurnByHand) {
    Played p = play(x, "transforms.lua", "VEXO transforms", "xdotool keydown Right sleep 0.4 keyup Right sleep 0.2 key Escape", shot);
    EXPECT_EQ(p.game.status, 0);
    EXPECT_EQ(p.game.out.rfind("Turned by hand: -", 0), 0u) << p.game.out;
}

TEST_F(PlayedExample, TimingSwitchesToSync) {
    // The caption shows the frame rate after the first second.
    Played p = play(x, "timing.lua", "VEXO timing.*", "xdotool key 2 sleep 0.3 key Escape", shot);
    EXPECT_EQ(p.game.status, 0);
    EXPECT_NE(p.game.out.find(", paced by sync\n"), std::string::npos) << p.game.out;
}

}  // namespace
}  // namespace vexo::test
