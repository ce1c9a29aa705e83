// The window, the screen and the engine error.
#include <gtest/gtest.h>

#include "expression_cases.h"
#include "registry_rows.h"
#include "vexo_runner.h"
#include "xvfb.h"

namespace vexo::test {
namespace {

// Each row gives a name, a script and its whole output. Where a script ends in print('not
// reached'), the expected text lacks those words, so the error must have ended the script.
TEST(Window, ScriptOutcomes) {
    // Some values are worked out by the calls: a width of 65536 + 100 keeps its low 16 bits, 100,
    // and a height of 48.9 becomes 48. In the clearscreen row the screen is cleared to blue 0
    // before the image becomes the target, so the later 250 may show up only in the image.
    expectScripts({
        {"sizes are 0 before the window", "print(screenwidth(), screenheight(), ostype())", "0\t0\tLinux64\n"},
        {"requested size after openwindow", "openwindow(64, 48, 32, '') cls() redraw() print(screenwidth(), screenheight())", "64\t48\n"},
        {"screen is openwindow", "screen(40, 30, 16, 'x') print(screenwidth(), screenheight())", "40\t30\n"},
        {"numeric strings and truncation", "openwindow('64', 48.9, 32, nil) print(screenwidth(), screenheight())", "64\t48\n"},
        {"colour works before the window", "colour(256, -1, 511) alphachannel(300) print('ok')", "ok\n"},
        {"backcolour needs the window", "backcolour(1, 2, 3) print('not reached')", noWindow},
        {"setcaption needs the window", "setcaption('x') print('not reached')", noWindow},
        {"clearscreen needs the window", "cls() print('not reached')", noWindow},
        {"redraw needs the window", "redraw() print('not reached')", noWindow},
        {"second window", "openwindow(20, 20, 32, '') openwindow(20, 20, 32, '') print('not reached')",
         "Error: Can not open two windows at same time.\n"},
        {"closewindow twice then redraw", "openwindow(20, 20, 32, '') closewindow() closewindow() print('closed') redraw()",
         std::string("closed\n") + noWindow},
        {"window can be opened again", "openwindow(20, 20, 32, '') closewindow() openwindow(30, 10, 32, '') cls() redraw() print(screenwidth())", "30\n"},
        {"fullscreen keeps the size", "openwindow(64, 48, 32, '') togglefullscreen() print(screenwidth()) togglefullscreen() cls() redraw() print(screenheight())", "64\n48\n"},
        {"resize in fullscreen", "openwindow(64, 48, 32, '') togglefullscreen() resizewindow(80, 60) cls() redraw() print(screenwidth(), screenheight())", "80\t60\n"},
        {"resize keeps the low 16 bits", "openwindow(64, 48, 32, '') resizewindow(65536 + 100, 50) cls() print(screenwidth(), screenheight())", "100\t50\n"},
        {"refused mode falls back to the previous one", "openwindow(64, 48, 32, '') resizewindow(-5, -5) cls() redraw() print(screenwidth(), screenheight())", "64\t48\n"},
        {"redraw ignores extra arguments", "openwindow(20, 20, 32, '') redraw(1, 2) print('ok')", "ok\n"},
        {"clearscreen while drawing to an image fills only the image",
         "openwindow(8, 8, 32, '') backcolour(0, 0, 0) cls() local img = createimage(4, 4) startimagedraw(img) backcolour(0, 0, 250) cls() stopimagedraw()"
         " print(screenblue(0, 0), imageblue(0, 0, img))", "0\t250\n"},
        {"a reopened window draws on the screen",
         "openwindow(8, 8, 32, '') startimagedraw(createimage(4, 4)) closewindow() openwindow(8, 8, 32, '') backcolour(0, 0, 0) cls()"
         " colour(0, 200, 0) dot(1, 1) print(screengreen(1, 1))", "200\n"},
        {"caption texts", "openwindow(20, 20, 32, '') setcaption('') setcaption('game') print('ok')", "ok\n"},
    });
}

// Inside a coroutine a host function is handed that coroutine's Lua state, and must take its
// arguments from there and return its results there.
TEST(Window, HostFunctionsWorkInsideCoroutines) {
    RunResult r = runScript(
        "local co = coroutine.wrap(function(w) openwindow(w, 20, 32, '') colour(1) coroutine.yield(screenwidth()) return screenheight() end)\n"
        "print(co(33)) print(co())");
    // colour(1) has too few arguments, so it prints its usage line and the coroutine goes on. The
    // first call then yields the width, 33, and the second returns the height, 20.
    EXPECT_EQ(r.out, usageLine("colour") + "33\n20\n");
}

TEST(Window, MissingAudioDeviceWarnsAndGoesOn) {
    RunOptions options;
    // Replaces the dummy driver that runProgram sets, because the test's own variables are applied
    // last. SDL knows no driver of this name, so opening the audio fails on any machine.
    options.environment["SDL_AUDIODRIVER"] = "no-such-driver";
    RunResult r = runScript("openwindow(20, 20, 32, '') cls() redraw() print('running')", {}, options);
    // The warning goes to standard output, ahead of the script's own line, and leaves the exit
    // status at 0.
    EXPECT_EQ(r.out, "Warning: no audio device, sound is off.\nrunning\n");
    EXPECT_EQ(r.status, 0);
}

// ALSA's library has its say on standard error when it finds no sound card;
// the runtime mutes it, so the warning is the only word about it.
TEST(Window, NoSoundCardGivesTheWarningAlone) {
    RunOptions options;
    options.environment["SDL_AUDIODRIVER"] = "alsa";
    RunResult r = runScript("openwindow(20, 20, 32, '') print('running')", {}, options);
    // With a sound card the audio opens and no warning appears. Skipping leaves the test here, so
    // the check of standard error runs only where the warning was given.
    if (r.out != "Warning: no audio device, sound is off.\nrunning\n") GTEST_SKIP() << "this machine has a sound card: " << r.out;
    EXPECT_EQ(r.err, "");
}

// The same size passed to resizewindow above falls back to the previous mode. Here the window is
// the first one, so there is no mode to go back to and the program ends.
TEST(Window, VideoModeFailureEndsWithSdlsReason) {
    RunResult r = runScript("openwindow(-5, -5, 32, '') print('not reached')");
    // Only the beginning is compared, since the rest is SDL's own wording. The message ends
    // without a newline, and the exit status is still 0.
    EXPECT_TRUE(r.out.starts_with("Could not init SDL because: ")) << r.out;
    EXPECT_FALSE(r.out.ends_with("\n"));
    EXPECT_EQ(r.status, 0);
}

// SDL's dummy driver has no window titles to look up, so this needs an X server. xdotool waits for
// a visible window with the title and prints its id; if none turns up within 5 seconds the output
// is empty and the line reads false.
TEST(Window, CaptionsOnARealDisplay) {
    Xvfb x;
    ASSERT_TRUE(x.running());
    // The script asks the X server for its own window's title.
    RunResult r = runScript(
        "openwindow(40, 30, 32, '')\n"
        "print(system('timeout 5 xdotool search --sync --onlyvisible --name ^VXEO$') ~= '')\n"
        "setcaption('My game')\n"
        "print(system('timeout 5 xdotool search --sync --onlyvisible --name ^My.game$') ~= '')\n"
        "closewindow() openwindow(40, 30, 32, 'Level 2')\n"
        "print(system('timeout 5 xdotool search --sync --onlyvisible --name ^Level.2$') ~= '')\n",
        {}, onDisplay(x));
    // The three lines stand for the title after an empty caption, the one set by setcaption, and
    // the one given to openwindow on reopening. The patterns are anchored at both ends, so the
    // whole title must match, and their dot stands for the space, which would split the unquoted
    // shell word.
    EXPECT_EQ(r.out, "true\ntrue\ntrue\n");
}

}  // namespace
}  // namespace vexo::test
