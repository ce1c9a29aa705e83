// Every message the runtime prints about a failed call is followed by the
// script position of that call, as Lua's tracebacks write it: on standard
// error by default, on standard output with VEXO_SCRIPT_POSITIONS=1 (as the
// IDE starts the runtime), nowhere with 0. Standard output is otherwise as
// ever. A message about a file names the file and the reason instead.
#include <gtest/gtest.h>

#include <string>

#include "registry_rows.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

struct PositionCase {
    std::string script;
    std::string plain;     // the output without the variable
    std::string located;   // the output with it
    int status;
    std::string err = "";  // standard error by default, when not the located notes
};

const PositionCase cases[] = {
    {"function f()\n  left(1)\nend\nf()\nprint('on')\n", usageLine("left") + "on\n",
     usageLine("left") + "g.lua:2: in function 'f'\non\n", 0},
    {"deletefile('missing')\npcall(makedir, '')\nmakedir('no/such/dir')\n", "Error removing file\nError generating dir\n",
     "Error removing file\ng.lua:1: in main chunk\nError generating dir\ng.lua:3: in main chunk\n", 0,
     "missing: No such file or directory (g.lua:1)\nno/such/dir: No such file or directory (g.lua:3)\n"},
    {"local t = setmetatable({}, {__index = function() return imagewidth(1) end})\nlocal _ = t.x\n", noWindow,
     std::string(noWindow) + "g.lua:1: in function '__index'\n", 0},
    {"coroutine.wrap(function()\n  close(7)\nend)()\n", "I/O error: no file has the number 7\n",
     "I/O error: no file has the number 7\ng.lua:2: in function <g.lua:1>\n", 1},
    {"openwindow(32, 32, 32, '')\n\nplaysound(nil, 1, 1, 0)\n", "Error playing sound file.\n",
     "Error playing sound file.\ng.lua:3: in main chunk\n", 0},
    {"print('plain') error('own')\n", "plain\ng.lua:1: own\n", "plain\ng.lua:1: own\n", 0},
};

// The note lines of the located output: what follows each message.
std::string notesOf(const PositionCase& c) {
    std::string notes;
    std::size_t p = 0, q = 0;
    while (q < c.located.size()) {
        std::size_t lineEnd = c.located.find('\n', q) + 1;
        std::string line = c.located.substr(q, lineEnd - q);
        if (c.plain.compare(p, line.size(), line) == 0) p += line.size();
        else notes += line;
        q = lineEnd;
    }
    return notes;
}

TEST(CallPositions, FollowEveryMessageOnStandardErrorOrWhereTheVariableSays) {
    RunOptions located, byDefault, off;
    located.environment["VEXO_SCRIPT_POSITIONS"] = "1";
    byDefault.environment["VEXO_SCRIPT_POSITIONS"] = "";
    off.environment["VEXO_SCRIPT_POSITIONS"] = "0";
    for (const auto& c : cases) {
        RunResult plain = runScript(c.script, {}, off);
        EXPECT_EQ(plain.out, c.plain) << c.script;
        EXPECT_EQ(plain.err, "") << c.script;
        EXPECT_EQ(plain.status, c.status) << c.script;
        RunResult withPositions = runScript(c.script, {}, located);
        EXPECT_EQ(withPositions.out, c.located) << c.script;
        EXPECT_EQ(withPositions.status, c.status) << c.script;
        RunResult standard = runScript(c.script, {}, byDefault);
        EXPECT_EQ(standard.out, c.plain) << c.script;
        EXPECT_EQ(standard.err, c.err.empty() ? notesOf(c) : c.err) << c.script;
        EXPECT_EQ(standard.status, c.status) << c.script;
    }
}

TEST(CallPositions, AMessageAboutAFileNamesItAndTheReason) {
    fs::path dir = testDirectory();
    fs::create_directories(dir / "art");
    writeFile(dir / "art" / "text.png", "not a picture");
    RunOptions byDefault = inDirectory(dir);
    byDefault.environment["VEXO_SCRIPT_POSITIONS"] = "";
    const std::string window = "openwindow(16, 16, 32, '')\n";
    struct Case {
        std::string script, out, err;
    } cases[] = {
        {window + "loadimage('art/ship.png')\n", "Error: Can not open image.\n", "art/ship.png: No such file or directory (g.lua:2)\n"},
        {window + "loadimage('art')\n", "Error: Can not open image.\n", "art: is a folder (g.lua:2)\n"},
        {window + "loadimage('art/text.png')\n", "Error: Can not open image.\n",
         "art/text.png: is no picture VEXO can read, or it is damaged (g.lua:2)\n"},
        {window + "\nloadsound('boom.wav')\n", "Error: Can not open sound/music file.\n", "boom.wav: No such file or directory (g.lua:3)\n"},
        {"open('scores.txt', 'R')\n", "ERROR: File not found\n", "scores.txt: No such file or directory (g.lua:1)\n"},
        {"open('art', 'r')\n", "ERROR: File not found\n", "art: Is a directory (g.lua:1)\n"},
        {"deletefile('old.txt') print('on')\n", "Error removing file\non\n", "old.txt: No such file or directory (g.lua:1)\n"},
        {"makedir('art')\n", "Error generating dir\n", "art: File exists (g.lua:1)\n"},
    };
    for (const Case& c : cases) {
        writeFile(dir / "g.lua", c.script);
        RunResult r = runProgram(vexoBinary, {"g.lua"}, byDefault);
        EXPECT_EQ(r.out, c.out) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
    }
}

// A Lua error about a nil name one or two edits from a library name, a
// global or a name in scope gets a hint on standard error, or under the
// error's position on standard output for the IDE; Lua's message is
// untouched.
TEST(CallPositions, AMisspeltNameGetsAHint) {
    RunOptions byDefault, located;
    byDefault.environment["VEXO_SCRIPT_POSITIONS"] = "";
    located.environment["VEXO_SCRIPT_POSITIONS"] = "1";
    struct Case {
        std::string script, out, err;
    } cases[] = {
        {"filcircle(1, 2, 3)\n", "g.lua:1: attempt to call global 'filcircle' (a nil value)\n", "did you mean 'fillcircle'?\n"},
        {"score = 0\nprint(scroe + 1)\n", "g.lua:2: attempt to perform arithmetic on global 'scroe' (a nil value)\n",
         "did you mean 'score'?\n"},
        {"local speed = 3\nlocal function move() return speed * 2 end\nlocal x = sped * 2\n",
         "g.lua:3: attempt to perform arithmetic on global 'sped' (a nil value)\n", "did you mean 'speed'?\n"},
        {"local speed = 3\nfunction move() return sped + speed end\nmove()\n",
         "g.lua:2: attempt to perform arithmetic on global 'sped' (a nil value)\n", "did you mean 'speed'?\n"},
        {"zorglub()\n", "g.lua:1: attempt to call global 'zorglub' (a nil value)\n", ""},
        {"error('own')\n", "g.lua:1: own\n", ""},
    };
    for (const Case& c : cases) {
        RunResult r = runScript(c.script, {}, byDefault);
        EXPECT_EQ(r.out, c.out) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
        RunResult off = runScript(c.script);
        EXPECT_EQ(off.out, c.out) << c.script;
        EXPECT_EQ(off.err, "") << c.script;
        RunResult inTheIde = runScript(c.script, {}, located);
        EXPECT_EQ(inTheIde.out, c.out + (c.err.empty() ? "" : c.out.substr(0, c.out.find(": ") + 2) + c.err)) << c.script;
        EXPECT_EQ(inTheIde.err, "") << c.script;
    }
}

}  // namespace
}  // namespace vexo::test
