// The calling conventions every script function follows.
#include <gtest/gtest.h>

#include "vexo_runner.h"

namespace vexo::test {
namespace {

TEST(Registry, ArgumentConversionsReachTheEngine) {
    struct Case {
        std::string arguments;
        std::string rgb;
    } cases[] = {
        {"255.9, 0.5, -0.5", "255 0 0"},
        {"'255', '0x10', ' 7 '", "255 16 7"},
        {"{}, 'abc', nil", "0 0 0"},
        {"256, -1, 511", "0 255 255"},
        {"2^32 + 9, -2^31 - 1, 3000000000", "9 255 0"},
        {"0/0, 1/0, -1/0", "0 0 0"},
    };
    std::string script = "openwindow(8, 8, 32, '')\n";
    for (const auto& c : cases)
        script += "backcolour(1, 1, 1) cls() colour(" + c.arguments + ") dot(0, 0)\n"
                  "print(screenred(0, 0) .. ' ' .. screengreen(0, 0) .. ' ' .. screenblue(0, 0))\n";
    RunResult r = runScript(script);
    std::string expected;
    for (const auto& c : cases) expected += c.rgb + "\n";
    EXPECT_EQ(r.out, expected);
}

TEST(Registry, WrongCountGivesUsageAndNoValue) {
    RunResult r = runScript(
        "openwindow(8, 8, 32, '') cls()\n"
        "local a = screenred(0) print(a == nil, select('#', screenred(0)))\n"
        "dot(1, 2, 3) print(screenred(1, 2))\n");
    EXPECT_EQ(r.out, "Usage: screenred (x,y)\nUsage: screenred (x,y)\ntrue\t0\nUsage: dot (x,y)\n0\n");
}

TEST(Registry, SecondSpellingsShareTheirPartner) {
    RunResult r = runScript(
        "print(color == colour, cls == clearscreen, screen == openwindow, backcolor == backcolour)\n"
        "print(eoln ~= eof, aaflipvertical ~= aafliphorizontal, directoryexists ~= fileexists)\n");
    EXPECT_EQ(r.out, "true\ttrue\ttrue\ttrue\ntrue\ttrue\ttrue\n");
}

TEST(Registry, NullHandleIsATrueLightUserdata) {
    RunResult r = runScript(
        "openwindow(8, 8, 32, '')\n"
        "local h = createimage(0, 0)\n"
        "print(type(h), h and 'true' or 'false', imagewidth(h), imagewidth(nil), imagewidth(42))\n");
    EXPECT_EQ(r.out, "userdata\ttrue\t0\t0\t0\n");
}

}  // namespace
}  // namespace vexo::test
