/*
 * Starts a program directly from a list of words, collects what it prints through a pipe and waits
 * for it to end. One entry point hands back the result for the caller to judge; the other builds
 * on it and ends fusetool on any failure.
 */
#include "tool_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game_files.h"
#include "host/descriptors.h"

extern char** environ;

namespace fusetool {

ToolResult runTool(const std::vector<std::string>& words) {
    ToolResult result;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or the pipe would never reach its end.
    close(pipeEnds[1]);
    if (spawned == 0) {
        // Reading comes before waiting: a child that fills the pipe would otherwise block forever.
        result.output = vexo::host::readToEnd(pipeEnds[0]);
        int status = vexo::host::waitForChild(child);
        // Exit status 127 is the customary sign that the program could not be executed, so it
        // counts as not started.
        result.started = !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(pipeEnds[0]);
    return result;
}

std::string requireTool(const std::vector<std::string>& words, const char* package) {
    ToolResult result = runTool(words);
    if (!result.started) fail("cannot run " + words[0] + ": install it (Debian package " + package + ")");
    if (result.status != 0) {
        std::string line;
        for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
        fail(line + " failed");
    }
    return result.output;
}

}  // namespace fusetool
