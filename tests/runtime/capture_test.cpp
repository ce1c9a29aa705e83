// Filming: VEXO_CAPTURE writes the frames the window showed to a GIF (read
// back with giflib) or to a folder of PNGs, bounded by VEXO_CAPTURE_FRAMES,
// finished however the program ends, headless on the dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gif_reader.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

using Colour = std::array<uint8_t, 3>;

// Compares channel by channel, because a GIF frame has at most 256 colours to a palette and a
// richer picture comes back only roughly. The bytes are promoted to int before the subtraction, so
// a negative difference does not wrap around.
bool near(const Colour& a, const Colour& b, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

// Empty frames leave VEXO_CAPTURE_FRAMES unset, which is not the same as passing a bad number such
// as "0".
RunOptions filming(const std::string& film, const std::string& frames = "") {
    RunOptions options;
    options.environment["VEXO_CAPTURE"] = film;
    if (!frames.empty()) options.environment["VEXO_CAPTURE_FRAMES"] = frames;
    return options;
}

// n frames, each shown `ms` milliseconds: a flat colour that names the
// frame above a band of more than 256 colours.
std::string bandsScript(int n, int ms) {
    return "openwindow(80, 60, 32, '')\n"
           "for k = 1, " + std::to_string(n) + " do\n"
           "  backcolour(k * 3, 255 - k * 3, 100) cls()\n"
           "  for x = 0, 79 do for y = 40, 59 do colour(x * 3, (y - 40) * 12, k) dot(x, y) end end\n"
           "  redraw() wait(" + std::to_string(ms) + ")\n"
           "end\n";
}

TEST(Capture, FilmsSixtyFramesOfTheDemo) {
    fs::path dir = testDirectory();
    RunOptions options = filming("demo.gif", "60");
    // The film's name is relative, so it is written to the working directory, and the demo is
    // started by its full path.
    options.workingDirectory = dir;
    // The demo may show more frames than the 60 to be filmed, so the film's length comes from the
    // capture limit.
    options.environment["VEXO_FRAME_LIMIT"] = "260";
    RunResult r = runProgram(vexoBinary, {(fixtures / ".." / ".." / "examples" / "demo.lua").string()}, options);
    EXPECT_EQ(r.out, "Thanks for watching.\n");
    EXPECT_EQ(r.status, 0);
    GifFilm film = readGif(dir / "demo.gif");
    ASSERT_EQ(film.fault, "");
    EXPECT_EQ(film.width, 640);
    EXPECT_EQ(film.height, 480);
    ASSERT_EQ(film.frames.size(), 60u);
    // The first, a middle and the last frame, so a film that goes wrong along the way is noticed
    // too.
    for (std::size_t i : {0u, 30u, 59u}) {
        const GifFrame& frame = film.frames[i];
        ASSERT_EQ(frame.width * frame.height, 640 * 480);
        // GIF delays count hundredths of a second, so 2 means 20 ms.
        EXPECT_GE(frame.delay, 2) << i;
        // The demo's white border and its dark background.
        EXPECT_TRUE(near(frame.at(10, 240), {255, 255, 255}, 8)) << i;
        EXPECT_TRUE(near(frame.at(5, 5), {8, 10, 28}, 8)) << i;
    }
}

// The flat area must come back exactly, while the band may be off by 12 a channel because its
// colours do not fit one palette. A wait of 50 ms is 5 hundredths. A single frame may come out as
// 4, but the twelve together must reach 59 of the expected 60, so rounding must not add up.
TEST(Capture, EachFrameHoldsWhatTheWindowShowedAndHowLong) {
    RunResult r = runScript(bandsScript(12, 50) + "print('done')", {}, filming("bands.gif"));
    EXPECT_EQ(r.out, "done\n");
    GifFilm film = readGif(testDirectory() / "bands.gif");
    ASSERT_EQ(film.fault, "");
    ASSERT_EQ(film.frames.size(), 12u);
    int total = 0;
    for (int k = 1; k <= 12; ++k) {
        // The script counts frames from 1 and the film from 0.
        const GifFrame& frame = film.frames[k - 1];
        EXPECT_EQ(frame.at(7, 9), (Colour{uint8_t(k * 3), uint8_t(255 - k * 3), 100})) << k;
        for (int x : {0, 33, 79})
            for (int y : {40, 50, 59})
                EXPECT_TRUE(near(frame.at(x, y), {uint8_t(x * 3), uint8_t((y - 40) * 12), uint8_t(k)}, 12)) << k << " " << x << " " << y;
        EXPECT_GE(frame.delay, 4) << k;
        total += frame.delay;
    }
    EXPECT_GE(total, 59);
}

TEST(Capture, FramesShownTooBrieflyGiveWayToTheNext) {
    // Frames a GIF player could not show as short as they were are merged:
    // here pairs of frames shown one right after the other, 40 ms apart. The
    // film is made from a replay, whose clock is the recorded one, so a busy
    // machine cannot stretch the first frame of a pair past the shortest.
    const std::string script = "openwindow(16, 16, 32, '')\n"
                               "for k = 1, 6 do backcolour(k * 10, 0, 0) cls() redraw()\n"
                               "  backcolour(k * 10, 99, 0) cls() redraw() wait(40) end\n";
    RunOptions recording;
    recording.environment["VEXO_RECORD"] = "pairs.vexorec";
    // The first run only records the timing. The film is made by the second run, which replays it.
    ASSERT_EQ(runScript(script, {}, recording).status, 0);
    RunOptions replay = filming("pairs.gif");
    replay.environment["VEXO_REPLAY"] = "pairs.vexorec";
    ASSERT_EQ(runScript(script, {}, replay).status, 0);
    GifFilm film = readGif(testDirectory() / "pairs.gif");
    ASSERT_EQ(film.fault, "");
    // Twelve redraws become six frames, and each keeps the second picture of its pair, the one
    // with green 99. Its wait of 40 ms gives a delay of exactly 4, which can be demanded here
    // because the clock is the recorded one.
    ASSERT_EQ(film.frames.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(film.frames[k - 1].at(3, 3), (Colour{uint8_t(k * 10), 99, 0})) << k;
        EXPECT_EQ(film.frames[k - 1].delay, 4) << k;
    }
}

// Three frames come from the bands, and the ending then stops the program in its own way. In the
// last case redraw(1, 2) shows a fourth frame before the window closes, and the redraw after that
// fails. The film must still be a complete GIF with the frames shown so far.
TEST(Capture, FinishedHoweverTheProgramEnds) {
    // (A close request is in the replay tests.)
    struct Case {
        const char* name;
        std::string ending;
        std::string out;
        std::size_t frames;
    } cases[] = {
        {"the script's end", "", "", 3},
        {"a Lua error", "error('stop')", "g.lua:7: stop\n", 3},
        {"an engine error", "stopimagedraw()", "Error: No image has been created.\n", 3},
        {"os.exit", "os.exit(3)", "", 3},
        {"an engine error without the window", "redraw(1, 2) closewindow() redraw()", "Error: No graphics window initialized.\n", 4},
    };
    for (const auto& c : cases) {
        RunResult r = runScript(bandsScript(3, 30) + c.ending + "\n", {}, filming("end.gif"));
        EXPECT_EQ(r.out, c.out) << c.name;
        GifFilm film = readGif(testDirectory() / "end.gif");
        EXPECT_EQ(film.fault, "") << c.name;
        EXPECT_EQ(film.frames.size(), c.frames) << c.name;
    }
}

TEST(Capture, AFolderGetsOnePngAFrame) {
    fs::path dir = testDirectory();
    // A name without .gif stands for a folder. Eight frames are shown, but the limit keeps the
    // first five. Although they are shown without a wait, none is merged into the next as in a
    // GIF.
    RunResult r = runScript(bandsScript(8, 0), {}, filming("frames", "5"));
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir / "frames")) names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame00001.png", "frame00002.png", "frame00003.png", "frame00004.png", "frame00005.png"}));
    // The third picture is read back by the engine itself. PNG loses no colours, so the values are
    // exact: for k = 3 the flat area is 9, 246, 100, and the band at 33, 50 is 33 * 3 = 99, 10 *
    // 12 = 120 and 3.
    RunResult pixels = runScript("openwindow(8, 8, 32, '') local i = loadimage('frames/frame00003.png')\n"
                                 "print(imagewidth(i), imageheight(i), imagered(7, 9, i), imagegreen(7, 9, i), imageblue(7, 9, i),"
                                 " imagered(33, 50, i), imagegreen(33, 50, i), imageblue(33, 50, i))\n");
    EXPECT_EQ(pixels.out, "80\t60\t9\t246\t100\t99\t120\t3\n");
}

TEST(Capture, NothingShownLeavesNoFilm) {
    fs::path dir = testDirectory();
    // The program ends normally without opening a window, and no empty GIF may appear.
    RunResult r = runScript("print('no window')", {}, filming("none.gif"));
    EXPECT_EQ(r.out, "no window\n");
    EXPECT_FALSE(fs::exists(dir / "none.gif"));
}

TEST(Capture, BadSettingsAreRefusedWithOneLine) {
    const std::string limit = "Error: VEXO_CAPTURE_FRAMES must be a whole number from 1 to 1000000\n";
    fs::path dir = testDirectory();
    // An ordinary file under a name without .gif, so the capture cannot use it as its folder.
    writeFile(dir / "plain", "x");
    struct Case {
        std::string film, frames, line;
    } cases[] = {
        {"a.gif", "0", limit},
        {"a.gif", "-3", limit},
        {"a.gif", "12x", limit},
        {"a.gif", "1000001", limit},
        {"no/such/folder/a.gif", "", "Error: cannot write the capture no/such/folder/a.gif: No such file or directory\n"},
        {"plain", "", "Error: cannot write the capture plain: Not a directory\n"},
    };
    // The settings are checked before the script starts, so its 'ran' is missing from the output.
    // 0 and 1000001 lie just outside the range, and "12x" must not be read as 12.
    for (const auto& c : cases) {
        RunResult r = runScript("print('ran')", {}, filming(c.film, c.frames));
        EXPECT_EQ(r.out, c.line) << c.film << " " << c.frames;
        EXPECT_EQ(r.status, 1) << c.film << " " << c.frames;
    }
}

}  // namespace
}  // namespace vexo::test
