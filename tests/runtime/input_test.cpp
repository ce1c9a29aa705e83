// Keyboard, mouse and joystick: the results without a window or a joystick
// headless, and real keys, pointer moves and close requests on a private X
// server, driven from the script through xdotool.
#include <gtest/gtest.h>

#include "registry_rows.h"
#include "vexo_runner.h"
#include "xvfb.h"

namespace vexo::test {
namespace {

// Each call must stop the script when no window is open. The process still exits with status 0, so
// the missing window is a reported end, not a failure status.
TEST(Input, NeedTheWindow) {
    for (const char* call : {"getkey()", "inkey()", "mousex()", "mousey()", "mouseb()", "mousezone(0, 0, 1, 1)", "mousehide()",
                             "mouseshow()", "grabmouse()", "releasemouse()", "warpmouse(1, 1)"}) {
        // Every call gets a script of its own because the first one ends it. Had the call
        // returned, the trailing print would add 'not reached' to the output and the comparison
        // would fail.
        RunResult r = runScript(std::string(call) + " print('not reached')");
        EXPECT_EQ(r.out, noWindow) << call;
        EXPECT_EQ(r.status, 0) << call;
    }
}

TEST(Input, WithoutKeysOrJoystick) {
    // keystate and the joystick functions need no window; the table of key
    // states is never read outside its 323 entries.
    const std::string probe =
        "print(keystate(304), keystate(-1), keystate(323), keystate(2147483647), keystate(-2147483648))\n"
        "print(joystickplugged(), getjoyx(), getjoyy(), getjoybutton(0), getjoybutton(-1), numberjoybuttons())\n";
    // Index 304 lies inside the table but no key is held; -1 and 323 are the first indexes outside
    // 0 to 322, and the last two are the ends of the 32-bit range.
    const std::string expected = "false\tfalse\tfalse\tfalse\tfalse\nfalse\t0\t0\t0\t0\t0\n";
    // The probe runs before the window opens, while it is open and after it closes, and must
    // answer the same each time. In between, ten getkey calls with nothing pressed add up to 0 and
    // take at least 50 ticks, so an empty poll waits about 5 ticks on average instead of spinning.
    RunResult r = runScript(probe + "openwindow(16, 16, 32, '')\n" + probe +
                             "local t = timerticks() local keys = 0\n"
                             "for i = 1, 10 do keys = keys + getkey() end\n"
                             "print(keys, timerticks() - t >= 50)\n"
                             "closewindow()\n" + probe);
    EXPECT_EQ(r.out, expected + expected + "0\ttrue\n" + expected);
    EXPECT_EQ(r.status, 0);
}

TEST(Input, UsageTexts) {
    // A wrong argument count prints the usage text and the script goes on. mousezone and warpmouse
    // do so with no window open, so the count is checked before the window. The functions in the
    // last line take no arguments and ignore extra ones.
    RunResult r = runScript(
        "keystate() print(keystate(1, 2))\n"
        "mousezone(1, 2, 3)\n"
        "getjoybutton() getjoybutton(1, 2)\n"
        "warpmouse(1)\n"
        "openwindow(16, 16, 32, '') print(getkey(1, 2), mousex(9), numberjoybuttons(1))\n");
    // The lone newline comes from print(keystate(1, 2)): after its usage text the call returns no
    // value, so print writes an empty line.
    EXPECT_EQ(r.out,
              usageLine("keystate") + usageLine("keystate") + "\n" +
              usageLine("mousezone") +
              usageLine("getjoybutton") + usageLine("getjoybutton") +
              usageLine("warpmouse") +
              "0\t0\t0\n");
    EXPECT_EQ(r.status, 0);
}

// Opens a window titled 'input test' on the display and defines x(...), one
// xdotool command line: fixtures/scripts/input/window.lua.
std::string inputWindow() { return fixtureScript("input", "window"); }

TEST(Input, KeysOnARealDisplay) {
    Xvfb x;
    ASSERT_TRUE(x.running());
    RunResult r = runScript(inputWindow() + fixtureScript("input", "keys"), {}, onDisplay(x));
    EXPECT_EQ(r.out, fixtureOutput("input", "keys"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST(Input, MouseOnARealDisplay) {
    Xvfb x;
    ASSERT_TRUE(x.running());
    RunResult r = runScript(inputWindow() + fixtureScript("input", "mouse"), {}, onDisplay(x));
    EXPECT_EQ(r.out, fixtureOutput("input", "mouse"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST(Input, CloseRequestEndsTheProgram) {
    // The request is noticed only by the key functions: the mouse functions
    // leave it queued.
    const std::string ask = std::string("system('") + SEND_CLOSE_REQUEST + " ' .. win) print(mousex() >= 0) io.flush()\n";
    struct Case {
        const char* name;
        std::string script;
        std::string out;
    } cases[] = {
        {"waiting in inkey", ask + "print(inkey(), 'not reached')\n", "true\n"},
        {"polling with getkey", ask + "while true do getkey() end\n", "true\n"},
        // The frame flip pumps events but leaves the request queued.
        {"frames before getkey", ask + "for i = 1, 3 do sync() end print('frames shown') while true do getkey() end\n",
         "true\nframes shown\n"},
    };
    Xvfb x;
    ASSERT_TRUE(x.running());
    for (const auto& c : cases) {
        RunResult r = runScript(inputWindow() + c.script, {}, onDisplay(x));
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
        EXPECT_EQ(r.status, 0) << c.name;
    }
}

TEST(Input, KeystateFollowsHeldKeysThroughFrames) {
    // A game loop of keystate and sync alone, with no getkey: each frame
    // flip refreshes the key table.
    Xvfb x;
    ASSERT_TRUE(x.running());
    RunResult r = runScript(inputWindow() +
                                 "local function frames(key, down)\n"
                                 "  for i = 1, 100 do sync() if keystate(key) == down then return i end end\n"
                                 "end\n"
                                 "local px = 50 sync() print(keystate(275))\n"
                                 "x('keydown Right') frames(275, true)\n"
                                 "for i = 1, 5 do if keystate(275) then px = px + 2 end sync() end\n"
                                 "x('keyup Right') print(px, frames(275, false) ~= nil)\n",
                             {}, onDisplay(x));
    EXPECT_EQ(r.out, "false\n60\ttrue\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace vexo::test
