// Start-up: usage, script loading and errors, working directory, bound executables.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <regex>
#include <set>

#include "expression_cases.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

TEST(Startup, NoArgumentPrintsUsage) {
    // With no argument the usage goes to standard output and the status is 0, so a bare start
    // counts as a normal run, not a failure.
    RunResult r = runProgram(vexoBinary, {});
    EXPECT_EQ(r.out, "VEXO interpreter 1.6.0\nUsage: vexo[.exe] script.lua\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

TEST(Startup, HelpAndVersionOptions) {
    const std::string usage = "VEXO interpreter 1.6.0\nUsage: vexo[.exe] script.lua\n";
    // args is the command line after the program name. For the two help options out is only the
    // beginning of the expected output, for --version it is the whole of it.
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--help"}, usage},
        {{"-h"}, usage},
        {{"--version"}, "VEXO interpreter 1.6.0\n"},
        {{"--version", "more"}, "VEXO interpreter 1.6.0\n"},
    };
    for (const auto& c : cases) {
        // The working directory matters here: a file in it named like the option would be run as a
        // script instead, as the check after this loop shows.
        RunResult r = runProgram(vexoBinary, c.args, inDirectory(testDirectory()));
        // The help goes on past the usage lines: the command line and the variables.
        EXPECT_EQ(c.args[0].starts_with("-h") || c.args[0] == "--help" ? r.out.substr(0, c.out.size()) : r.out, c.out) << c.args[0];
        EXPECT_EQ(r.status, 0) << c.args[0];
        EXPECT_EQ(r.err, "") << c.args[0];
    }

    // A script of that name runs; so does a bound executable's own script.
    fs::path dir = testDirectory();
    writeFile(dir / "--help", "print('script named --help')\n");
    EXPECT_EQ(runProgram(vexoBinary, {"--help"}, inDirectory(dir)).out, "script named --help\n");
    writeFile(dir / "game.lua", "print('bound game')\n");
    ASSERT_EQ(runProgram(fusetoolBinary, {vexoBinary, (dir / "game.lua").string(), (dir / "game").string()}).status, 0);
    // A bound executable leaves these options to its own script, so its output stays the same
    // whichever of them is given.
    for (const char* option : {"--help", "-h", "--version"})
        EXPECT_EQ(runProgram((dir / "game").string(), {option}, inDirectory(testDirectory())).out, "bound game\n") << option;
}

// Every variable the runtime's sources read is one the help and the manual
// page name.
TEST(Startup, HelpAndManualNameEveryVariableTheRuntimeReads) {
    const fs::path source = VEXO_SOURCE_DIR;
    const std::string help = runProgram(vexoBinary, {"--help"}, inDirectory(testDirectory())).out;
    const std::string manual = readFile(source / "docs/man/vexo.1");
    // Cuts the manual from the heading onwards, so a name found only in an earlier section does
    // not count. Without the heading, find gives npos and substr throws, which fails the test.
    const std::string environment = manual.substr(manual.find(".SH ENVIRONMENT"));
    std::set<std::string> read;
    // Group 1 is the variable's name: getenv("VEXO_RECORD") yields VEXO_RECORD. Only calls with a
    // literal name match; a name passed through a constant goes unnoticed. The raw string needs
    // its own delimiter because the pattern itself contains a parenthesis followed by a quote.
    const std::regex reading(R"re((?:settingOf|getenv)\("((?:VEXO|SDL)_[A-Z_]+)"\))re");
    for (const auto& entry : fs::recursive_directory_iterator(source / "runtime")) {
        if (!entry.is_regular_file()) continue;
        std::string code = readFile(entry.path());
        // The iterator points into code, so the text has to stay a named variable for as long as
        // the loop runs.
        for (std::sregex_iterator m(code.begin(), code.end(), reading), end; m != end; ++m) read.insert((*m)[1]);
    }
    // Guards the loop below: if the pattern or the source path stopped matching, an empty set
    // would let the test pass without checking anything.
    EXPECT_TRUE(read.contains("VEXO_RECORD") && read.contains("SDL_AUDIODRIVER"));
    read.insert("SDL_VIDEODRIVER");  // read by SDL itself
    for (const std::string& name : read) {
        // The help must list the name indented by two spaces and followed by an equals sign; for
        // the manual a mention anywhere in the cut text is enough.
        EXPECT_NE(help.find("  " + name + "="), std::string::npos) << name;
        EXPECT_NE(environment.find(name), std::string::npos) << name;
    }
}

TEST(Startup, ScriptOutcomes) {
    // Numbers print with Lua's 14 significant digits: 2^53 is 9007199254740992, which rounds to
    // 9.0071992547410e+15 and loses its trailing zero.
    expectScripts({
        {"runs", "print('a', 1.5)\nprint(2^53)\n", "a\t1.5\n9.007199254741e+15\n"},
        {"error names file and line", "local x = 1\nlocal y = 2\nerror('boom')\n", "g.lua:3: boom\n"},
        {"table error value prints empty line", "error({})\n", "\n"},
        {"number error value", "error(42, 0)\n", "42\n"},
        {"syntax error", "x = = 1\n", "g.lua:1: unexpected symbol near '='\n"},
        {"returned values are ignored", "print('x') return 1, 2\n", "x\n"},
        {"print and io.write share one stream", "io.write('a') print('b') io.write('c\\n')", "ab\nc\n"},
    });
}

TEST(Startup, OsExitFlushesWhatWasPrinted) {
    // The text has no line feed and the script ends the process itself, so it appears only if the
    // exit flushes the output. The status given to os.exit must come through as well.
    RunResult r = runScript("io.write('partial') os.exit(3)\n");
    EXPECT_EQ(r.out, "partial");
    EXPECT_EQ(r.status, 3);
}

TEST(Startup, MissingScriptIsReportedByLua) {
    RunResult r = runProgram(vexoBinary, {"nope.lua"});
    EXPECT_EQ(r.out, "cannot open nope.lua: No such file or directory\n");
    // A script that cannot be opened still ends with status 0, unlike a script directory that does
    // not exist, which gives a nonzero status.
    EXPECT_EQ(r.status, 0);
}

TEST(Startup, PrecompiledChunkRuns) {
    fs::path dir = testDirectory();
    // The same binary dumps and loads the chunk, since Lua's bytecode format depends on the
    // version and build. The file is opened in binary mode to keep the bytes exact.
    writeFile(dir / "make.lua", "local f = io.open('c.luac', 'wb') f:write(string.dump(function() print('compiled') end)) f:close()\n");
    ASSERT_EQ(runProgram(vexoBinary, {"make.lua"}).status, 0);
    EXPECT_EQ(runProgram(vexoBinary, {"c.luac"}).out, "compiled\n");
}

TEST(Startup, ScriptInSubdirectoryOpensAsTypedAndRunsInItsDirectory) {
    fs::path dir = testDirectory();
    writeFile(dir / "games" / "marker.txt", "here\n");
    // The marker lies beside the script and not in the starting directory, so reading it proves
    // the change of directory, while the error must still show the path as typed.
    writeFile(dir / "games" / "g.lua", "print(io.open('marker.txt'):read('*l'))\nerror('boom')\n");
    RunResult r = runProgram(vexoBinary, {"games/g.lua"}, inDirectory(dir));
    EXPECT_EQ(r.out, "here\ngames/g.lua:2: boom\n");

    r = runProgram(vexoBinary, {(dir / "games" / "g.lua").string()}, inDirectory("/"));
    EXPECT_TRUE(r.out.starts_with("here\n")) << r.out;
    // Only the end of the path is compared, because Lua shortens a long chunk name in messages by
    // cutting its front.
    EXPECT_TRUE(r.out.ends_with("/games/g.lua:2: boom\n")) << r.out;
}

TEST(Startup, BareScriptNameKeepsTheWorkingDirectory) {
    fs::path dir = testDirectory();
    writeFile(dir / "marker.txt", "start\n");
    RunResult r = runScript("print(io.open('marker.txt'):read('*l'))\n");
    EXPECT_EQ(r.out, "start\n");
}

TEST(Startup, MissingScriptDirectoryIsAStartupFault) {
    RunResult r = runProgram(vexoBinary, {"no/such/dir/g.lua"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("no/such/dir/"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
}

TEST(Startup, ArgumentLineHoldsEveryWordEachFollowedByASpace) {
    RunResult r = runScript("print('[' .. arguments() .. ']')", {"a b", "c"});
    // Words are joined without quoting, so "a b" and "c" come out as a b c. The first word is the
    // interpreter's path in canonical form, then comes the script name.
    EXPECT_EQ(r.out, "[" + std::filesystem::canonical(vexoBinary).string() + " g.lua a b c ]\n");
}

// Bound executables.

fs::path buildBound(const fs::path& dir, const std::string& script) {
    writeFile(dir / "src.lua", script);
    RunResult r = runProgram(fusetoolBinary, {vexoBinary, (dir / "src.lua").string(), (dir / "game").string()});
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be used in
    // a function that returns one.
    EXPECT_EQ(r.status, 0) << r.out;
    return dir / "game";
}

// Builds a bound executable without fusetool, so that tests can give it regions and offsets of
// their own choosing. The layout is the runtime, the script region, the word vexobind and a number
// field of at least 12 characters holding the offset where the region starts.
fs::path writeBoundByHand(const fs::path& dir, const std::string& region, const std::string& offsetField) {
    std::string image = readFile(vexoBinary);
    std::string field = offsetField;
    // Must come before the region is appended: the size of the bare runtime is the region's
    // offset.
    if (field == "AUTO") field = std::to_string(image.size());
    // Right-aligns the number: "12x" gets nine spaces before it. The min keeps the unsigned
    // subtraction from wrapping when the field is longer than 12 characters, which then stays as
    // it is.
    field.insert(0, 12 - std::min<std::size_t>(12, field.size()), ' ');
    image += region + "vexobind" + field;
    fs::path exe = dir / "handmade";
    writeFile(exe, image);
    chmod(exe.c_str(), 0755);
    return exe;
}

TEST(Bound, BuiltExecutableRunsItsScript) {
    fs::path dir = testDirectory();
    std::string script = "print('bound')\nprint(1 + 1)\n";
    fs::path exe = buildBound(dir, script);
    // The 20 bytes are the trailer: 8 for vexobind and 12 for the number field. The script itself
    // is stored without growing.
    EXPECT_EQ(fs::file_size(exe), fs::file_size(vexoBinary) + script.size() + 20);
    EXPECT_TRUE((fs::status(exe).permissions() & fs::perms::owner_exec) != fs::perms::none);

    RunResult r = runProgram(exe.string(), {});
    EXPECT_EQ(r.out, "bound\n2\n");
    EXPECT_EQ(r.status, 0);

    // A bound executable does not take its first argument for a script to open.
    r = runProgram(exe.string(), {"other.lua", "a", "b"});
    EXPECT_EQ(r.out, "bound\n2\n");

    writeFile(dir / "args.lua", "print('[' .. arguments() .. ']')\n");
    fs::path argsExe = dir / "args";
    ASSERT_EQ(runProgram(fusetoolBinary, {vexoBinary, (dir / "args.lua").string(), argsExe.string()}).status, 0);
    // No script name follows the executable's path here, unlike in a run through the interpreter.
    EXPECT_EQ(runProgram(argsExe.string(), {"x", "y"}).out, "[" + argsExe.string() + " x y ]\n");
}

TEST(Bound, LastLineWithoutLineFeedStillRuns) {
    // fusetool output runs such a last line, whereas a handmade region without the final line feed
    // loses it, as TrailerVariants shows.
    fs::path exe = buildBound(testDirectory(), "print(1)\nprint(2)");
    EXPECT_EQ(runProgram(exe.string(), {}).out, "1\n2\n");
}

TEST(Bound, RunsInTheExecutablesDirectory) {
    fs::path dir = testDirectory();
    fs::path exe = buildBound(dir / "dist", "print(io.open('data.txt'):read('*l'))\n");
    writeFile(dir / "dist" / "data.txt", "beside\n");
    EXPECT_EQ(runProgram(exe.string(), {}, inDirectory("/")).out, "beside\n");
}

TEST(Bound, TrailerVariants) {
    struct Case {
        const char* name;
        std::string region;
        std::string offset;
        std::string out;
        // True when the number field cannot be read as an integer, which must end the run with a
        // message. An offset that reads well but points nowhere useful just runs nothing, with
        // status 0.
        bool fault;
    } cases[] = {
        {"lines stripped", "  x = 1  \r\n\tprint(x)\n", "AUTO", "1\n", false},
        {"last line without line feed is dropped", "print(1)\nprint(2)", "AUTO", "1\n", false},
        {"offset zero runs nothing", "print(1)\n", "0", "", false},
        {"negative offset runs nothing", "print(1)\n", "-5", "", false},
        {"offset beyond the file runs nothing", "print(1)\n", "999999999", "", false},
        {"offset at the trailer runs nothing", "print(1)\n", "OFFSET_AT_TRAILER", "", false},
        {"zero byte ends the script", std::string("print(1)\nprint(2)\0print(3)\nprint(4)\n", 35), "AUTO", "1\n2\n", false},
        {"number field is no integer", "print(1)\n", "12x", "", true},
        {"number field out of range", "print(1)\n", "99999999999", "", true},
    };
    // Taken by value because the placeholder offset is replaced in the copy.
    for (auto c : cases) {
        fs::path dir = testDirectory() / c.name;
        // Runtime size plus region size is where vexobind begins, so the script region is empty
        // from that offset.
        if (c.offset == "OFFSET_AT_TRAILER") c.offset = std::to_string(fs::file_size(vexoBinary) + c.region.size());
        fs::path exe = writeBoundByHand(dir, c.region, c.offset);
        RunResult r = runProgram(exe.string(), {});
        if (c.fault) {
            EXPECT_NE(r.status, 0) << c.name;
            EXPECT_NE(r.out.find("not a valid integer"), std::string::npos) << c.name << ": " << r.out;
        } else {
            EXPECT_EQ(r.status, 0) << c.name;
            EXPECT_EQ(r.out, c.out) << c.name;
        }
        EXPECT_EQ(r.err, "") << c.name;
    }
}

TEST(Fusetool, HelpAndVersion) {
    for (const char* option : {"--help", "-h"}) {
        RunResult r = runProgram(fusetoolBinary, {option});
        // Searching backwards from position 0 can only match at the start, so this tests the
        // prefix and lets the help go on after it.
        EXPECT_EQ(r.out.rfind("Usage: fusetool RUNTIME SCRIPT OUTPUT [FILE|FOLDER]...\n", 0), 0u) << option << ": " << r.out;
        EXPECT_EQ(r.status, 0) << option;
    }
    RunResult r = runProgram(fusetoolBinary, {"--version"});
    EXPECT_EQ(r.out, "fusetool 1.6.0\n");
    EXPECT_EQ(r.status, 0);
}

TEST(Fusetool, ReportsBadInputsAndLeavesNoOutput) {
    fs::path dir = testDirectory();
    writeFile(dir / "s.lua", "print(1)\n");
    // In order: no arguments, a missing script, a missing runtime and an output folder that does
    // not exist.
    struct Case {
        std::vector<std::string> args;
    } cases[] = {
        {{}},
        {{vexoBinary, (dir / "missing.lua").string(), (dir / "out").string()}},
        {{(dir / "missing-runtime").string(), (dir / "s.lua").string(), (dir / "out").string()}},
        {{vexoBinary, (dir / "s.lua").string(), (dir / "no" / "dir" / "out").string()}},
    };
    for (const auto& c : cases) {
        RunResult r = runProgram(fusetoolBinary, c.args);
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
    EXPECT_FALSE(fs::exists(dir / "out"));
    // Stricter than the check above: neither a temporary file nor a newly made output folder may
    // remain beside the script.
    for (auto& entry : fs::directory_iterator(dir)) EXPECT_EQ(entry.path().filename(), "s.lua");
}

}  // namespace
}  // namespace vexo::test
