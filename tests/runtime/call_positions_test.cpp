// With VEXO_SCRIPT_POSITIONS=1 (as the IDE starts the runtime) every message
// the runtime prints about a failed call is followed by the script position
// of that call, as Lua's tracebacks write it; without it the output is as
// ever.
#include <gtest/gtest.h>

#include <string>

#include "registry_rows.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

struct PositionCase {
    std::string script;
    std::string plain;     // the output without the variable
    std::string located;   // the output with it
    int status;
};

const PositionCase cases[] = {
    {"function f()\n  left(1)\nend\nf()\nprint('on')\n", usageLine("left") + "on\n",
     usageLine("left") + "g.lua:2: in function 'f'\non\n", 0},
    {"deletefile('missing')\npcall(makedir, '')\nmakedir('no/such/dir')\n", "Error removing file\nError generating dir\n",
     "Error removing file\ng.lua:1: in main chunk\nError generating dir\ng.lua:3: in main chunk\n", 0},
    {"local t = setmetatable({}, {__index = function() return imagewidth(1) end})\nlocal _ = t.x\n", noWindow,
     std::string(noWindow) + "g.lua:1: in function '__index'\n", 0},
    {"coroutine.wrap(function()\n  close(7)\nend)()\n", "I/O error: no file has the number 7\n",
     "I/O error: no file has the number 7\ng.lua:2: in function <g.lua:1>\n", 1},
    {"openwindow(32, 32, 32, '')\n\nplaysound(nil, 1, 1, 0)\n", "Error playing sound file.\n",
     "Error playing sound file.\ng.lua:3: in main chunk\n", 0},
    {"print('plain') error('own')\n", "plain\ng.lua:1: own\n", "plain\ng.lua:1: own\n", 0},
};

TEST(CallPositions, FollowEveryMessageOnlyUnderTheVariable) {
    RunOptions located;
    located.environment["VEXO_SCRIPT_POSITIONS"] = "1";
    for (const auto& c : cases) {
        RunResult plain = runScript(c.script);
        EXPECT_EQ(plain.out, c.plain) << c.script;
        EXPECT_EQ(plain.status, c.status) << c.script;
        RunResult withPositions = runScript(c.script, {}, located);
        EXPECT_EQ(withPositions.out, c.located) << c.script;
        EXPECT_EQ(withPositions.status, c.status) << c.script;
    }
}

}  // namespace
}  // namespace vexo::test
