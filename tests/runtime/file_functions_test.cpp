// Text files by number, directories and file removal, through the real runtime.
#include <gtest/gtest.h>

#include <filesystem>

#include "registry_rows.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

// File a is closed before b is opened, yet b gets 2, so closing does not free a number. The letter
// 'W' works like 'w', while the mode 'x' still uses up number 4 without creating c.txt. Two writes
// to b surround the opening of c and d, showing that files stay independent while open together.
TEST(FileFunctions, NumbersCountFromOneAndAreNeverReused) {
    RunResult r = runScript(
        "local a = open('a.txt', 'w') fprint(a, 'first') close(a)\n"
        "local b = open('b.txt', 'W') fprint(b, 'one')\n"
        "local c = open('a.txt', 'r')\n"
        "local d = open('c.txt', 'x')\n"
        "fprint(b, 'two') close(b)\n"
        "print(a, b, c, d, finput(c))\n");
    EXPECT_EQ(r.out, "1\t2\t3\t4\tfirst\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(readFile(testDirectory() / "b.txt"), "one\ntwo\n");
    EXPECT_FALSE(fs::exists(testDirectory() / "c.txt"));
}

// eof turns true as soon as the last line has been read, and a further finput gives an empty
// string rather than a fault.
TEST(FileFunctions, WriteCloseAndReadBack) {
    RunResult r = runScript(
        "local f = open('x.txt', 'w') fprint(f, 'one') fprint(f, 'two') close(f)\n"
        "f = open('x.txt', 'r')\n"
        "print(eof(f), finput(f), eof(f), finput(f), eof(f), '[' .. finput(f) .. ']', eof(f))\n"
        "f = open('x.txt', 'a') fprint(f, 'three') fprint(f, 'a\\0b') close(f)\n");
    EXPECT_EQ(r.out, "false\tone\tfalse\ttwo\ttrue\t[]\ttrue\n");
    // Mode 'a' keeps the two earlier lines. The last record is cut at its zero byte, so only the a
    // before it and the line end reach the file.
    EXPECT_EQ(readFile(testDirectory() / "x.txt"), "one\ntwo\nthree\na\n");
}

// LF, CR and CR LF each end one line, even mixed in one file, so a CR must be paired with an LF
// that arrives only with the next buffer load.
TEST(FileFunctions, ThreeLineEndingsAndLinesAcrossTheBuffer) {
    // 611 bytes, then a line whose carriage return is the last byte of the
    // third 256-byte piece and whose line feed starts the fourth.
    std::string head = "a\r\nb\rc\n\n\r\n" + std::string(600, 'L') + "\n";
    // 767 - 611 = 156, so the x's fill offsets 611 to 766, the CR sits at 767 and the LF at 768.
    std::string split = std::string(767 - head.size(), 'x') + "\r\n";
    writeFile(testDirectory() / "in.txt", head + split + "y\r");
    RunResult r = runScript(
        "local f = open('in.txt', 'R') local lines = {}\n"
        "while not eof(f) do lines[#lines + 1] = #finput(f) .. '' end\n"
        "print(table.concat(lines, ' '))\n"
        "f = open('in.txt', 'r') print(finput(f), finput(f), finput(f))\n");
    // A pair split by the buffer and counted twice would show as an extra 0 after 156. The closing
    // CR after y ends that line without adding an empty one.
    EXPECT_EQ(r.out, "1 1 1 0 0 600 156 1\na\tb\tc\n");
}

// eoln looks at the next byte without consuming it: false before ab, true before the empty CR LF
// line, false before cd, true at the end. Unlike eof and finput, it answers true instead of
// faulting for a file that is open for writing, was never really opened or is already closed.
TEST(FileFunctions, EolnBeforeLineEndsAndAtTheEnd) {
    writeFile(testDirectory() / "e.txt", "ab\n\r\ncd");
    RunResult r = runScript(
        "local f = open('e.txt', 'r')\n"
        "local s = tostring(eoln(f))\n"
        "finput(f) s = s .. ' ' .. tostring(eoln(f))\n"
        "finput(f) s = s .. ' ' .. tostring(eoln(f))\n"
        "finput(f) s = s .. ' ' .. tostring(eoln(f)) .. ' ' .. tostring(eof(f))\n"
        "local w = open('w.txt', 'w') local x = open('w.txt', 'x')\n"
        "s = s .. ' ' .. tostring(eoln(w)) .. ' ' .. tostring(eoln(x))\n"
        "close(f) print(s, eoln(f))\n");
    EXPECT_EQ(r.out, "false true false true true true true\ttrue\n");
}

// Each reader is opened afresh to see what is on disk at that moment. The first finds nothing, as
// the 6 bytes of hello and its line end are still buffered. The 301 bytes that follow overflow the
// 256-byte buffer, so the second finds 256 - 6 = 250 z's, and the remainder arrives at close.
TEST(FileFunctions, OutputReachesTheFileWhenTheBufferFillsOrAtClose) {
    RunResult r = runScript(
        "local w = open('buf.txt', 'w') fprint(w, 'hello')\n"
        "local r1 = open('buf.txt', 'r') print(eof(r1))\n"
        "fprint(w, string.rep('z', 300))\n"
        "local r2 = open('buf.txt', 'r') print(finput(r2), #finput(r2), eof(r2))\n"
        "close(w)\n"
        "local r3 = open('buf.txt', 'r') print(finput(r3), #finput(r3), eof(r3))\n"
        "local kept = open('kept.txt', 'w') fprint(kept, 'left open')\n");
    EXPECT_EQ(r.out, "true\nhello\t250\ttrue\nhello\t300\ttrue\n");
    // This file was never closed by the script; its buffered line is written when the script ends.
    EXPECT_EQ(readFile(testDirectory() / "kept.txt"), "left open\n");
}

TEST(FileFunctions, NamesLongerThan255BytesAreUsedWhole) {
    std::string directory(200, 'd'), file(100, 'f');
    fs::create_directories(testDirectory() / directory);
    RunResult r = runScript("local name = '" + directory + "/" + file + "'\n"
                            "local f = open(name, 'w') fprint(f, 'whole') close(f)\n"
                            "f = open(name, 'r') print(finput(f))\n");
    EXPECT_EQ(r.out, "whole\n");
    EXPECT_EQ(readFile(testDirectory() / directory / file), "whole\n");
    // 200 + 1 + 54 = 255, so this is the name that cutting the path at 255 bytes would have
    // produced.
    EXPECT_FALSE(fs::exists(testDirectory() / directory / file.substr(0, 54)));
}

// A failed open stops the script, so each call needs a run of its own. It counts as an ordinary
// end with status 0, unlike the I/O errors in the next test. Appending to a missing file fails too
// instead of creating it.
TEST(FileFunctions, OpenThatFailsEndsWithFileNotFoundAndStatusZero) {
    fs::create_directories(testDirectory() / "adir");
    for (std::string call : {"open('missing.txt', 'r')", "open('missing.txt', 'A')", "open('no/such/dir.txt', 'w')",
                             "open('adir', 'r')", "open('adir', 'w')", "open('', 'r')"}) {
        RunResult r = runScript("print('before') " + call + " print('after')\n");
        EXPECT_EQ(r.out, "before\nERROR: File not found\n") << call;
        EXPECT_EQ(r.status, 0) << call;
    }
}

// Using a number wrongly stops the script with a non-zero status. A number that was never given
// out is reported alone, while a closed file is still known by number and name. On /dev/full, 300
// bytes overflow the buffer and fail inside fprint, but a single byte fails only at close.
TEST(FileFunctions, FaultsEndWithOneLineAndNonZeroStatus) {
    writeFile(testDirectory() / "r.txt", "line\n");
    struct Case {
        std::string script, line;
    } cases[] = {
        {"close(0)", "I/O error: no file has the number 0"},
        {"fprint(-1, 'x')", "I/O error: no file has the number -1"},
        {"open('r.txt', 'r') finput(2)", "I/O error: no file has the number 2"},
        {"eof(2147483647)", "I/O error: no file has the number 2147483647"},
        {"eoln(0)", "I/O error: no file has the number 0"},
        {"local f = open('w.txt', 'w') close(f) close(f)", "I/O error on file 1 (w.txt): not open"},
        {"local f = open('w.txt', 'w') close(f) fprint(f, 'x')", "I/O error on file 1 (w.txt): not open"},
        {"local f = open('w.txt', 'x') finput(f)", "I/O error on file 1 (w.txt): not open"},
        {"local f = open('r.txt', 'r') fprint(f, 'x')", "I/O error on file 1 (r.txt): not open for writing"},
        {"local f = open('w.txt', 'w') finput(f)", "I/O error on file 1 (w.txt): not open for reading"},
        {"local f = open('w.txt', 'w') eof(f)", "I/O error on file 1 (w.txt): not open for reading"},
        {"local f = open('/dev/full', 'w') fprint(f, string.rep('x', 300))",
         "I/O error on file 1 (/dev/full): write failed: No space left on device"},
        {"local f = open('/dev/full', 'w') fprint(f, 'x') close(f)",
         "I/O error on file 1 (/dev/full): write failed: No space left on device"},
    };
    for (const auto& c : cases) {
        RunResult r = runScript("print('before') " + c.script + " print('after')\n");
        EXPECT_EQ(r.out, "before\n" + c.line + "\n") << c.script;
        EXPECT_NE(r.status, 0) << c.script;
    }
}

// The single byte for /dev/full stays buffered until the run ends, so the fault comes after all
// other output, whether the script finishes, calls os.exit or stops on an error. It turns even
// os.exit(0) into status 1, and file 2 must still be written although file 1 failed before it.
TEST(FileFunctions, AFailedWriteOfBufferedRecordsAtTheEndIsAFault) {
    const std::string full = "local f = open('/dev/full', 'w') fprint(f, 'x') open('kept.txt', 'w') fprint(2, 'kept') print('written')\n";
    const std::string fault = "I/O error on file 1 (/dev/full): write failed: No space left on device\n";
    struct Case {
        std::string end, out;
    } cases[] = {
        {"", "written\n"},
        {"os.exit(0)", "written\n"},
        {"putimage(0, 0, nil)", std::string("written\n") + noWindow},
    };
    for (const auto& c : cases) {
        RunResult r = runScript(full + c.end + "\n");
        EXPECT_EQ(r.out, c.out + fault) << c.end;
        EXPECT_EQ(r.status, 1) << c.end;
        EXPECT_EQ(readFile(testDirectory() / "kept.txt"), "kept\n") << c.end;
    }
}

// Started with standard input, output or error closed, the runtime opens
// /dev/null on them before anything else takes their numbers: console text
// never lands in a data file.
TEST(FileFunctions, ClosedStandardDescriptorsNeverBecomeDataFiles) {
    // A newly opened file takes the lowest free descriptor, so with output closed data.txt could
    // become descriptor 1 and receive the printed text.
    writeFile(testDirectory() / "g.lua",
              "local f = open('data.txt', 'w') print('console') io.write('more console') io.stderr:write('error text')\n"
              "local g = open('data.txt', 'r') print(io.read('*l')) fprint(f, 'record') close(f)\n");
    for (const char* closing : {">&-", "<&- >&- 2>&-", "2>&-", "<&-"}) {
        // The shell passes vexoBinary as $0, and exec replaces the shell with the runtime, which
        // inherits the closed descriptors.
        RunResult r = runProgram("/bin/sh", {"-c", std::string("exec \"$0\" g.lua ") + closing, vexoBinary}, inDirectory(testDirectory()));
        EXPECT_EQ(r.status, 0) << closing;
        EXPECT_EQ(readFile(testDirectory() / "data.txt"), "record\n") << closing;
    }
}

// A wrong count prints the usage line, returns no values (hence the 0 from select) and lets the
// script go on to status 0. The count is checked before the file number: fprint(1) and eoln(1, 2)
// give usage although no file 1 exists.
TEST(FileFunctions, WrongArgumentCountsPrintUsage) {
    RunResult r = runScript(
        "print(select('#', open('a')))\n"
        "close() fprint(1) print(select('#', finput())) eof() eoln(1, 2)\n"
        "fileexists() directoryexists() makedir() removedir() changedir() deletefile() system()\n");
    EXPECT_EQ(r.out,
              usageLine("open") + "0\n" +
              usageLine("close") + usageLine("fprint") + usageLine("finput") + "0\n" + usageLine("eof") + usageLine("eoln") +
              usageLine("fileexists") + usageLine("directoryexists") + usageLine("makedir") +
              usageLine("removedir") + usageLine("changedir") + usageLine("deletefile") +
              usageLine("system"));
    EXPECT_EQ(r.status, 0);
}

// The fixture script runs among a plain file, a directory that is not empty and a symbolic link to
// that directory, so these names must stay in step with it.
TEST(DirectoryFunctions, TestsAndMessages) {
    fs::path dir = testDirectory();
    writeFile(dir / "plain.txt", "x");
    writeFile(dir / "full" / "inside.txt", "x");
    fs::create_symlink("full", dir / "link");
    RunResult r = runScript(fixtureScript("file_functions", "directories"));
    EXPECT_EQ(r.out, fixtureOutput("file_functions", "directories"));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(fs::exists(dir / "new" / "made.txt"));
}

}  // namespace
}  // namespace vexo::test
