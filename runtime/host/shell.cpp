/*
 * Runs a program directly and returns what it wrote to its standard output. The command is split
 * into words, the first word is resolved to a file, and the child is spawned with its output on a
 * pipe that is read to the end before the child is waited for. As no shell takes part, wildcards,
 * variables and redirections reach the program as plain text. A failure to find or start the
 * program ends this process, so a caller gets no error value to check.
 */
#include "host/shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/console.h"
#include "host/descriptors.h"
#include "host/messages.h"

extern char** environ;

namespace vexo::host {

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isQuote(char c) { return c == '\'' || c == '"'; }

bool isExecutableFile(const std::string& path) {
    struct stat info;
    // A directory can pass the X_OK test too, where it means permission to search, so the
    // regular-file test has to go with it. stat follows symbolic links, so a link to a program
    // counts.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

[[noreturn]] void shellFault(const std::string& message) {
    fatalEnd(message + "\n", faultStatus);
}

// A pipe end for the child's standard output, and /dev/null for its
// standard input and standard error.
struct ChildStreams {
    posix_spawn_file_actions_t actions;
    explicit ChildStreams(int outputEnd) {
        // The child carries these actions out in the order they are added. The pipe end is
        // close-on-exec, but the copy dup2 makes on standard output is not, so that copy survives
        // into the program.
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, outputEnd, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    ~ChildStreams() { posix_spawn_file_actions_destroy(&actions); }
};

}  // namespace

std::vector<std::string> splitCommandWords(std::string_view command) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < command.size()) {
        if (isSeparator(command[i])) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < command.size() && !isSeparator(command[i])) {
            // A quote inside a word also carries it past separators: --name="a b" is one word and
            // keeps its quotes. A quote without a partner takes the rest of the command.
            if (isQuote(command[i])) {
                std::size_t close = command.find(command[i], i + 1);
                i = close == std::string_view::npos ? command.size() : close + 1;
            } else {
                ++i;
            }
        }
        std::string_view word = command.substr(start, i - start);
        // The size test keeps a lone quote from being taken for a pair. A quoted empty pair gives
        // an empty word, which is still passed as an argument.
        if (word.size() >= 2 && isQuote(word.front()) && word.back() == word.front()) word = word.substr(1, word.size() - 2);
        words.emplace_back(word);
    }
    return words;
}

std::string findProgram(const std::string& program, std::string_view searchPath) {
    if (program.empty()) return std::string();
    if (program.front() == '/') return isExecutableFile(program) ? program : std::string();
    // An empty searchPath still makes one round, with an empty directory, so the working directory
    // is tried when PATH is unset. A name with a slash further in is joined as well: tools/x under
    // /usr/bin is tried as /usr/bin/tools/x.
    for (std::size_t from = 0;;) {
        std::size_t colon = searchPath.find(':', from);
        std::string_view directory = searchPath.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from);
        std::string candidate = directory.empty() ? program : std::string(directory) + "/" + program;
        if (isExecutableFile(candidate)) return candidate;
        if (colon == std::string_view::npos) return std::string();
        from = colon + 1;
    }
}

std::string joinOutputLines(std::string_view output) {
    std::string joined;
    // The result is at most one byte longer than the output, for a missing final line feed:
    // "a\r\nb\rc" becomes "a\nb\nc\n". Empty output stays empty.
    joined.reserve(output.size() + 1);
    for (std::size_t i = 0; i < output.size(); ++i) {
        char c = output[i];
        if (c == '\r') {
            if (i + 1 < output.size() && output[i + 1] == '\n') ++i;
            c = '\n';
        }
        joined += c;
    }
    if (!joined.empty() && joined.back() != '\n') joined += '\n';
    return joined;
}

std::string system(const std::string& command) {
    std::vector<std::string> words = splitCommandWords(command);
    if (words.empty()) shellFault(message::emptyCommand);
    const char* searchPath = std::getenv("PATH");
    std::string executable = findProgram(words.front(), searchPath ? searchPath : "");
    if (executable.empty()) shellFault("Executable not found: \"" + words.front() + "\"");

    std::vector<char*> argv;
    // The pointers lead into the strings of words, which must stay unchanged until the spawn. The
    // program sees the name as it was typed, not the path that was found.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) shellFault(std::string("Cannot create a pipe: ") + std::strerror(errno));
    pid_t child;
    int spawned;
    {
        ChildStreams streams(output[1]);
        ChildSignals signals;
        // posix_spawn returns its error number instead of setting errno, so the message below is
        // made from spawned.
        spawned = posix_spawn(&child, executable.c_str(), &streams.actions, &signals.attributes, argv.data(), environ);
    }
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        shellFault("Cannot execute \"" + words.front() + "\": " + std::strerror(spawned));
    }
    // The end of the pipe is reached once no write end is open, which is why the parent closed its
    // own first. Reading must come before waiting: a child that prints more than the pipe holds
    // would block, and the wait would never finish.
    std::string captured = readToEnd(output[0]);
    ::close(output[0]);
    waitForChild(child);
    return joinOutputLines(captured);
}

}  // namespace vexo::host
