// VEXO_SCALE: the window N times as large, each game pixel an N x N block,
// while the script keeps its own size, pixels and mouse positions. On a
// private X server the window is photographed and the pointer moved with
// xdotool; headless, the film and saved images are read back.
#include <gtest/gtest.h>

#include "gif_reader.h"
#include "vexo_runner.h"
#include "xvfb.h"

namespace vexo::test {
namespace {

// The options come in by value, so the caller's copy keeps its own factor and can be used again
// for another run. The factor is text, not a number, so that malformed values can be passed too.
RunOptions scaled(RunOptions options, const std::string& factor) {
    options.environment["VEXO_SCALE"] = factor;
    return options;
}

TEST(Scaling, EachGamePixelIsABlockAndTheMouseReadsGamePixels) {
    Xvfb x;
    ASSERT_TRUE(x.running());
    // The expected output is a stored text, so the script has to print the same game coordinates
    // and colours at factor 3 as that text holds.
    RunResult r = runScript(fixtureScript("scaling", "halves"), {}, scaled(onDisplay(x), "3"));
    EXPECT_EQ(r.out, fixtureOutput("scaling", "halves"));
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Scaling, AutoTakesTheLargestFactorWhoseWindowFitsAndFullScreenFillsTheScreen) {
    // The screen size is fixed here because the factor that auto picks depends on it, while the
    // expected output does not change.
    Xvfb x("1280x1024x24");
    ASSERT_TRUE(x.running());
    RunResult r = runScript(fixtureScript("scaling", "fit"), {}, scaled(onDisplay(x), "auto"));
    EXPECT_EQ(r.out, fixtureOutput("scaling", "fit"));
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Scaling, AnythingButAFactorFromOneToEightOrAutoIsRefused) {
    // 0 and 9 lie just outside the range. "2x", " 3" and "auto " hold a valid value with something
    // extra, so the whole text has to match. The output is the error alone, without "ran": the
    // value is refused before the script starts.
    for (const char* value : {"0", "9", "-1", "big", "2x", " 3", "auto "}) {
        RunResult r = runScript("print('ran')", {}, scaled({}, value));
        EXPECT_EQ(r.out, "Error: VEXO_SCALE must be a whole number from 1 to 8, or auto\n") << value;
        EXPECT_EQ(r.status, 1) << value;
    }
}

TEST(Scaling, TheFilmTheFrameShotAndSavedImagesHoldTheGamesOwnSize) {
    RunOptions options = scaled({}, "3");
    options.environment["VEXO_CAPTURE"] = "film.gif";
    options.environment["VEXO_FRAME_SHOT"] = "shot.bmp";
    // The colours meet between columns 79 and 80, which makes a picture kept at window size show
    // up: at factor 3 its pixel (80, 119) would belong to game pixel (26, 39), which is red, and
    // the blue reading would be 0. The script loads the frame shot itself, so the shot has to be
    // on disk once the window is closed.
    RunResult r = runScript("openwindow(160, 120, 32, '')\n"
                            "colour(255, 0, 0) fillbox(0, 0, 79, 119) colour(0, 0, 255) fillbox(80, 0, 159, 119)\n"
                            "redraw()\n"
                            "saveimage(grabimage(0, 0, screenwidth(), screenheight()), 'grab.bmp')\n"
                            "local grab = loadimage('grab.bmp')\n"
                            "print(imagewidth(grab), imageheight(grab), screenred(79, 0), screenblue(80, 119))\n"
                            "closewindow()\n"
                            "openwindow(160, 120, 32, '')\n"
                            "local shot = loadimage('shot.bmp')\n"
                            "print(imagewidth(shot), imageheight(shot), imagered(79, 0, shot), imageblue(80, 119, shot))\n",
                            {}, options);
    EXPECT_EQ(r.out, "160\t120\t255\t255\n160\t120\t255\t255\n");
    GifFilm film = readGif(testDirectory() / "film.gif");
    // Stops the test here, since frames[0] is read below.
    ASSERT_FALSE(film.frames.empty());
    EXPECT_EQ(film.width, 160);
    EXPECT_EQ(film.height, 120);
    EXPECT_EQ(film.frames[0].at(79, 0), (std::array<uint8_t, 3>{255, 0, 0}));
    EXPECT_EQ(film.frames[0].at(80, 119), (std::array<uint8_t, 3>{0, 0, 255}));
}

// The mouse is recorded in game pixels: a run recorded at 3x replays
// headless at 1x with the same readings.
TEST(Scaling, ARecordingMadeScaledReplaysUnscaled) {
    Xvfb x;
    ASSERT_TRUE(x.running());
    // The pointer goes to window pixel (300, 150), which at factor 3 is game pixel (100, 50). The
    // newline is cut from the window's id because the id is placed in the middle of the next
    // command. The wait gives the pointer's move time to arrive before the mouse is read.
    const std::string script =
        "openwindow(160, 120, 32, 'mouse') redraw()\n"
        "local window = system('xdotool search --sync --onlyvisible --name ^mouse$'):gsub('\\n', '')\n"
        "system('xdotool mousemove --window ' .. window .. ' --sync 300 150')\n"
        "wait(200)\n"
        "print(mousex(), mousey(), mousezone(100, 50, 101, 51))\n";
    RunOptions record = scaled(onDisplay(x), "3");
    record.environment["VEXO_RECORD"] = "mouse.vexorec";
    RunResult live = runScript(script, {}, record);
    EXPECT_EQ(live.out, "100\t50\ttrue\n");
    // Neither a display nor a factor is set, so nothing in this run could turn 300 and 150 back
    // into 100 and 50: the recording has to hold game pixels already.
    RunOptions replay;
    replay.environment["VEXO_REPLAY"] = "mouse.vexorec";
    RunResult replayed = runScript(script, {}, replay);
    EXPECT_EQ(replayed.out, live.out);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
}

// fusetool --scale stores a factor with the game; VEXO_SCALE still wins.
TEST(Scaling, ABoundGameOpensAtItsStoredFactorUnlessVexoScaleIsSet) {
    Xvfb x;
    ASSERT_TRUE(x.running());
    const std::filesystem::path dir = testDirectory();
    // The extra parentheses around the last gsub chain drop its second result, the number of
    // replacements, which print would otherwise show.
    writeFile(dir / "game.lua",
              "openwindow(160, 120, 32, 'bound') redraw()\n"
              "local window = system('xdotool search --sync --onlyvisible --name ^bound$'):gsub('\\n', '')\n"
              "print(screenwidth(), (system('xdotool getwindowgeometry ' .. window):gsub('.*Geometry: ', ''):gsub('\\n', '')))\n");
    RunResult built = runProgram(fusetoolBinary, {"--scale", "3", vexoBinary, (dir / "game.lua").string(), (dir / "game").string()});
    ASSERT_EQ(built.status, 0) << built.out;
    RunOptions options = onDisplay(x);
    options.workingDirectory = dir;
    EXPECT_EQ(runProgram((dir / "game").string(), {}, options).out, "160\t480x360\n");
    // The variable replaces the stored factor and does not multiply it: 160 x 2 gives 320, where
    // both together would give 960.
    EXPECT_EQ(runProgram((dir / "game").string(), {}, scaled(options, "2")).out, "160\t320x240\n");

    for (const char* refused : {"0", "9", "big"}) {
        RunResult r = runProgram(fusetoolBinary, {"--scale", refused, vexoBinary, (dir / "game.lua").string(), (dir / "other").string()});
        EXPECT_EQ(r.out, "fusetool: --scale takes a whole number from 1 to 8, or auto\n") << refused;
        EXPECT_EQ(r.status, 2) << refused;
    }
    // Each refused call names the same output file, so one check after the loop covers them all.
    EXPECT_FALSE(std::filesystem::exists(dir / "other"));
}

}  // namespace
}  // namespace vexo::test
