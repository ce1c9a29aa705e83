/*
 * Starts a program with posix_spawn and blocks until it ends, so timing the call covers the
 * process's whole life.
 */
#include "program_runs.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace bench {

void runOnce(const std::vector<std::string>& words, const std::vector<std::string>& variables) {
    std::vector<char*> argv;
    // The arrays borrow the strings' characters, and both must end in a null pointer.
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // The added variables come first, so a getenv that returns the first match prefers them to
    // inherited ones of the same name.
    for (const std::string& v : variables) envp.push_back(const_cast<char*>(v.c_str()));
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        std::printf("cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status;
    waitpid(pid, &status, 0);
}

std::function<void(long)> runs(std::vector<std::string> words, std::vector<std::string> variables) {
    return [words = std::move(words), variables = std::move(variables)](long n) {
        for (long i = 0; i < n; ++i) runOnce(words, variables);
    };
}

}  // namespace bench
