// Frame timing: wait, the frame timer, sync and the tick count.
#include <gtest/gtest.h>

#include "expression_cases.h"
#include "registry_rows.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

// frameLength(), the frame length the timer is set to: fixtures/scripts/timing/frame_length.lua.
std::string frameLength() { return fixtureScript("timing", "frame_length"); }

TEST(Timing, FrameLengthFromFramesPerSecond) {
    RunResult r = runScript(std::string(frameLength()) +
                             "openwindow(8, 8, 32, '')\n"
                             "print(frameLength())\n"
                             "for _, fps in ipairs({60, 30, 1000, 1001, 2000, 0}) do\n"
                             "  setframetimer(fps) print(fps, frameLength())\n"
                             "end\n");
    EXPECT_EQ(r.out, "16\n60\t16\n30\t33\n1000\t1\n1001\t0\n2000\t0\n0\t1000\n");
    EXPECT_EQ(r.status, 0);
}

TEST(Timing, TimeleftArmsOnlyWhenDue) {
    // The first call of the process finds the frame due; an early call
    // reports the wait without re-arming, so the due tick stays put. Each
    // call is bracketed by tick readings, so the due tick it implies is known
    // to lie in a range however long the process is held up between calls.
    RunResult r = runScript(
        "print(timeleft())\n"
        "setframetimer(1)\n"
        "openwindow(8, 8, 32, '')\n"
        "local t0 = timerticks() local first = timeleft() local t1 = timerticks()\n"
        "function sameDue(left, n0, n1) return n0 + left <= t1 + 1000 and n1 + left >= t0 + 1000 end\n"
        "wait(30)\n"
        "local n0 = timerticks() local left = timeleft() local n1 = timerticks()\n"
        "print(first, left > 0 and left <= 1000 - 30, sameDue(left, n0, n1))\n"
        "n0 = timerticks() local again = timeleft() n1 = timerticks()\n"
        "print(sameDue(again, n0, n1))\n");
    EXPECT_EQ(r.out, "0\n0\ttrue\ttrue\ntrue\n");
    EXPECT_EQ(r.status, 0);
}

TEST(Timing, SyncPacesAndNeverHangs) {
    expectScripts({
        // 5 ms of work per frame and 16 ms frames: two frames per 21 ms at
        // the least, where frames that never waited would take 5 ms each.
        {"sync waits out the frame",
         "openwindow(8, 8, 32, '') local t = timerticks()\n"
         "for i = 1, 20 do wait(5) sync() end\n"
         "local took = timerticks() - t print(took >= 205, took < 5000)",
         "true\ttrue\n"},
        {"no frame length means no waiting",
         "openwindow(8, 8, 32, '') setframetimer(5000) local t = timerticks()\n"
         "for i = 1, 50 do sync() end print(timerticks() - t < 400)",
         "true\n"},
        {"a negative frame length never waits",
         "openwindow(8, 8, 32, '') setframetimer(-1) local t = timerticks()\n"
         "for i = 1, 50 do sync() end print(timeleft(), timerticks() - t < 400)",
         "0\ttrue\n"},
        // Before the window SDL's count runs from another origin; the frame
        // armed then must not turn into a wait of days once the window opens.
        {"a frame armed before the window",
         "print(timeleft()) openwindow(8, 8, 32, '') local t = timerticks()\n"
         "for i = 1, 10 do sync() end print(timeleft() <= 16, timerticks() - t < 2000)",
         "0\ntrue\ttrue\n"},
        {"wait with zero or a negative count returns at once",
         "openwindow(8, 8, 32, '') local t = timerticks() wait(0) wait(-5) wait(-2147483648)\n"
         "print(timerticks() - t < 1000)",
         "true\n"},
        {"wait and timerticks", "openwindow(8, 8, 32, '') local t = timerticks() wait(100) local d = timerticks() - t print(d >= 100, d < 2000)",
         "true\ttrue\n"},
    });
}

TEST(Timing, WindowAndUsage) {
    expectScripts({
        {"wait(1) print('not reached')", noWindow},
        {"sync() print('not reached')", noWindow},
        {"setframetimer(30) print(type(timeleft()), type(timerticks()))", "number\tnumber\n"},
        {"wait() wait(1, 2) print('go on')", usageLine("wait") + usageLine("wait") + "go on\n"},
        {"setframetimer() print(setframetimer(1, 2))", usageLine("setframetimer") + usageLine("setframetimer") + "\n"},
        {"openwindow(8, 8, 32, '') print(timeleft(1, 2, 3), sync(7) == nil)", "0\ttrue\n"},
    });
}

}  // namespace
}  // namespace vexo::test
