/*
 * Checks the text handling around shell commands and the search for programs. Splitting and
 * joining are pure functions, so tables of input and expected output cover them. The program
 * search is run against a small directory tree with real permission bits, built for the test and
 * removed at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "host/shell.h"

namespace vexo::host {
namespace {

using Words = std::vector<std::string>;

// Quotes are dropped only when one pair encloses the whole word. In a"b c"d they keep the space
// from splitting the word but stay in the result, and an unclosed quote stays too and runs to the
// end of the command.
TEST(SplitCommandWords, SeparatorsAndQuotes) {
    struct Case {
        std::string command;
        Words words;
    } cases[] = {
        {"", {}},
        {" \t\r\n ", {}},
        {"echo hello", {"echo", "hello"}},
        {"  ls\t-l \r\n /tmp  ", {"ls", "-l", "/tmp"}},
        {"printf '%s|' 'a b' \"c d\"", {"printf", "%s|", "a b", "c d"}},
        {"ls | wc", {"ls", "|", "wc"}},
        {"say \"it's\" 'say \"hi\"'", {"say", "it's", "say \"hi\""}},
        {"a\"b c\"d", {"a\"b c\"d"}},
        {"x 'a b'c", {"x", "'a b'c"}},
        {"x ''", {"x", ""}},
        {"x \"", {"x", "\""}},
        {"x 'open to the end", {"x", "'open to the end"}},
        {"x '\"'", {"x", "\""}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitCommandWords(c.command), c.words) << c.command;
}

// A carriage return directly before a line feed counts as one break with it, while the reverse
// order counts as two. Empty output stays empty.
TEST(JoinOutputLines, EveryLineEndsWithOneLineFeed) {
    struct Case {
        std::string output, joined;
    } cases[] = {
        {"", ""},
        {"a", "a\n"},
        {"a\n", "a\n"},
        {"a\r\nb\rc", "a\nb\nc\n"},
        {"a\n\nb\n", "a\n\nb\n"},
        {"\r", "\n"},
        {"\r\r\n", "\n\n"},
        {"\n\r", "\n\n"},
        {std::string("a\0b", 3), std::string("a\0b\n", 4)},
    };
    for (const auto& c : cases) EXPECT_EQ(joinOutputLines(c.output), c.joined) << c.output;
}

TEST(FindProgram, LooksAlongTheSearchPath) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's directories.
    fs::path dir = fs::temp_directory_path() / ("vexo-find-program-" + std::to_string(getpid()));
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "other");
    fs::create_directories(dir / "bin" / "adir");
    std::ofstream(dir / "bin" / "tool") << "#!/bin/true\n";
    std::ofstream(dir / "bin" / "plain") << "text\n";
    chmod((dir / "bin" / "tool").c_str(), 0755);
    chmod((dir / "bin" / "plain").c_str(), 0644);
    // The empty directory comes first, so finding the tool requires going on to the second entry.
    std::string path = (dir / "other").string() + ":" + (dir / "bin").string();

    EXPECT_EQ(findProgram("tool", path), (dir / "bin" / "tool").string());
    EXPECT_EQ(findProgram("plain", path), "");
    EXPECT_EQ(findProgram("adir", path), "");
    EXPECT_EQ(findProgram("missing", path), "");
    EXPECT_EQ(findProgram("", path), "");
    EXPECT_EQ(findProgram("tool", ""), "");
    // A name that is already a path is found without any search path, but it must still be
    // executable, as the next case shows.
    EXPECT_EQ(findProgram((dir / "bin" / "tool").string(), ""), (dir / "bin" / "tool").string());
    EXPECT_EQ(findProgram((dir / "bin" / "plain").string(), path), "");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vexo::host
