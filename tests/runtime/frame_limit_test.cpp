// The test-only frame limit: VEXO_FRAME_LIMIT presses Escape after N frames
// and ends a script that shows another one; VEXO_FRAME_SHOT saves the screen
// as the window closes.
#include <gtest/gtest.h>

#include "vexo_runner.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

// Ends on Escape, as the examples do; frame k shows a red bar k pixels wide.
const std::string endsOnEscape =
    "openwindow(40, 30, 32, 'limit')\n"
    "local frame = 0\n"
    "while true do\n"
    "  if getkey() == 27 then break end\n"
    "  frame = frame + 1\n"
    "  cls() colour(255, 0, 0) fillbox(0, 0, frame - 1, 4)\n"
    "  sync()\n"
    "end\n"
    "print('frames', frame)\n"
    "closewindow()\n"
    "print('after')\n";

RunOptions limited(const std::string& frames, const fs::path& shot = {}) {
    RunOptions options;
    options.environment["VEXO_FRAME_LIMIT"] = frames;
    if (!shot.empty()) options.environment["VEXO_FRAME_SHOT"] = shot.string();
    return options;
}

TEST(FrameLimit, AfterTheLastFrameTheScriptEndsThroughItsOwnEscape) {
    const fs::path shot = testDirectory() / "shot.bmp";
    RunResult r = runScript(endsOnEscape, {}, limited("7", shot));
    EXPECT_EQ(r.out, "frames\t7\nafter\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    // The saved screen is the seventh frame: a bar 7 pixels wide.
    RunResult look = runScript("openwindow(8, 8, 32, '') local s = loadimage('" + shot.string() +
                               "')\nprint(imagewidth(s), imageheight(s), imagered(6, 2, s), imagered(7, 2, s))\n");
    EXPECT_EQ(look.out, "40\t30\t255\t0\n");
}

TEST(FrameLimit, AScriptThatShowsAnotherFrameEndsAsAFinishedScript) {
    const fs::path shot = testDirectory() / "last.bmp";
    RunResult r = runScript("openwindow(20, 10, 32, '') print('start')\n"
                            "local n = 0 while true do n = n + 1 cls() redraw() print(n) end\n",
                            {}, limited("3", shot));
    EXPECT_EQ(r.out, "start\n1\n2\n3\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(readFile(shot).empty());  // the window closed on the way out
}

TEST(FrameLimit, TheEscapeIsRecordedSoTheReplayNeedsNoLimit) {
    const fs::path dir = testDirectory();
    RunOptions record = limited("5");
    record.environment["VEXO_RECORD"] = (dir / "s.vexorec").string();
    RunResult played = runScript(endsOnEscape, {}, record);
    EXPECT_EQ(played.out, "frames\t5\nafter\n");
    RunOptions replay;
    replay.environment["VEXO_REPLAY"] = (dir / "s.vexorec").string();
    RunResult replayed = runScript(endsOnEscape, {}, replay);
    EXPECT_EQ(replayed.out, played.out);
    EXPECT_EQ(replayed.status, 0);
}

TEST(FrameLimit, ALimitThatIsNoWholeNumberIsRefused) {
    for (const char* limit : {"0", "x", "-2", "1e3", " 5", "1234567890"}) {
        RunResult r = runScript("print('ran')\n", {}, limited(limit));
        EXPECT_EQ(r.out, "Error: VEXO_FRAME_LIMIT must be a whole number from 1 to 999999999\n") << limit;
        EXPECT_EQ(r.status, 1) << limit;
    }
}

}  // namespace
}  // namespace vexo::test
