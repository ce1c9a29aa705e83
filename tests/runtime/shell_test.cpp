// system: programs run directly (no shell) with their output captured.
#include <gtest/gtest.h>

#include <filesystem>

#include "expression_cases.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

TEST(Shell, CapturedOutputCases) {
    // A file named "|" lets ls | wc show that no pipe is made: ls gets "|" and "wc" as names,
    // lists the first and complains about the second on standard error.
    writeFile(testDirectory() / "|", "");
    // Output that is not empty and lacks a final line break gets one, so printf a gives "a\10",
    // while true gives an empty string. CR LF and a lone CR both become one line break, and a zero
    // byte is kept.
    expectExpressions({
        {"system('echo hello')", "'hello\\10'"},
        {"system('printf a')", "'a\\10'"},
        {"system([[printf [%s] 'a b' \"c d\" | x]])", "'[a b][c d][|][x]\\10'"},
        {"system('ls | wc')", "'|\\10'"},
        {"system('echo $HOME; echo b > out')", "'$HOME; echo b > out\\10'"},
        {"system([[printf 'a\\r\\nb\\rc\\n\\n']])", "'a\\10b\\10c\\10\\10'"},
        {"system([[printf 'a\\000b']])", "'a\\0b\\10'"},
        {"system('true')", "''"},
        {"system('ls /no/such/directory')", "''"},
        {"system('cat')", "''"},
        {"system('/bin/echo  \\t x')", "'x\\10'"},
        {"system('\"echo\" \"\" y')", "' y\\10'"},
    });
}

TEST(Shell, StandardInputIsEmptyAndStandardErrorDiscarded) {
    RunOptions options;
    // Input waiting for the runtime itself. If the programs inherited it, cat would return this
    // text.
    options.input = "secret input\n";
    RunResult r = runScript("io.write('[', system('cat'), system('head -c 5'), system('ls /no/such'), ']')\n", {}, options);
    EXPECT_EQ(r.out, "[]");
    EXPECT_EQ(r.err, "");
}

TEST(Shell, OutputBeyondAPipeBufferArrivesWhole) {
    std::string expected;
    for (int i = 1; i <= 30000; ++i) expected += std::to_string(i) + "\n";
    // The numbers up to 30000 with their line breaks make 168894 bytes, more than a default Linux
    // pipe holds, so seq can finish only if its output is read while it runs.
    ASSERT_GT(expected.size(), 65536u);
    RunResult r = runScript("io.write(system('seq 1 30000'))\n");
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.status, 0);
}

TEST(Shell, RunsInTheWorkingDirectoryAndLeavesNoChildBehind) {
    fs::create_directories(testDirectory() / "sub");
    RunResult r = runScript(
        "changedir('sub') io.write(system('pwd'))\n"
        "for i = 1, 20 do system('true') end system('seq 1 100000')\n"
        "local pid = io.open('/proc/self/stat'):read('*n')\n"
        "print('[' .. io.open('/proc/self/task/' .. pid .. '/children'):read('*a') .. ']')\n"
        "print(io.open('/proc/self/status'):read('*a'):match('Threads:%s*(%d+)'))\n");
    // The empty brackets are the list of child processes, where one not waited for would still
    // appear, and the 1 is the thread count. The path is made canonical so that symbolic links do
    // not matter.
    EXPECT_EQ(r.out, fs::canonical(testDirectory() / "sub").string() + "\n[]\n1\n");
}

TEST(Shell, EmptyCommandOrMissingProgramEndsWithNonZeroStatus) {
    writeFile(testDirectory() / "notes.txt", "not a program");
    std::string notes = (testDirectory() / "notes.txt").string();
    // The command is pasted into a double-quoted Lua string, so "\\t" here reaches Lua as an
    // escape and system as a tab.
    struct Case {
        std::string command, line;
    } cases[] = {
        {"", "Cannot execute empty command-line"},
        {" \\t\\n ", "Cannot execute empty command-line"},
        {"nosuchprogram-vexo --help", "Executable not found: \"nosuchprogram-vexo\""},
        {"'no such' program", "Executable not found: \"no such\""},
        {"/no/such/program", "Executable not found: \"/no/such/program\""},
        {notes, "Executable not found: \"" + notes + "\""},
    };
    for (const auto& c : cases) {
        RunResult r = runScript("print('before') system(\"" + c.command + "\") print('after')\n");
        // The missing "after" shows that system ended the script instead of returning.
        EXPECT_EQ(r.out, "before\n" + c.line + "\n") << c.command;
        EXPECT_NE(r.status, 0) << c.command;
    }
}

}  // namespace
}  // namespace vexo::test
