/*
 * Starts programs for the tests and collects their output, exit status and files. runScript saves
 * the script as g.lua and passes it to runProgram, which spawns the program on three pipes, serves
 * them in one poll loop until both outputs are closed, and then reaps the child. startInOwnGroup
 * only starts a program, and waiting for it is left to the caller. Working directories lie under
 * one temp folder per test process, named by process id, which the first call of testDirectory
 * empties and an exit handler removes.
 */
#include "vexo_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

// POSIX leaves it to the program to declare this array of "NAME=value" strings, which ends with a
// null pointer.
extern char** environ;

namespace vexo::test {

namespace fs = std::filesystem;

namespace {

// Id of the process that set up the temp root, 0 until testDirectory is first called. A forked
// child inherits the value but has another id, so it sets up a root of its own and leaves its
// parent's alone.
pid_t rootOwner = 0;

fs::path processRoot(pid_t pid) { return fs::temp_directory_path() / ("vexo-tests-" + std::to_string(pid)); }

// The folders of a test process go when it ends, unless a test failed.
void removeProcessRoot() {
    // One failed test keeps the whole tree, the folders of the tests that passed included.
    if (getpid() != rootOwner || ::testing::UnitTest::GetInstance()->Failed()) return;
    // With an error code a failed removal is passed over. The throwing form would end the process
    // from inside an exit handler.
    std::error_code ignored;
    fs::remove_all(processRoot(rootOwner), ignored);
}

}  // namespace

// Within one test each call gives the same folder and leaves its files in place, so a test can put
// files there first and then run a script beside them.
fs::path testDirectory() {
    if (rootOwner != getpid()) {
        // Process ids come round again: a folder left by an earlier process
        // with this id (one whose test failed) would leak its files into this one.
        rootOwner = getpid();
        std::error_code ignored;
        fs::remove_all(processRoot(rootOwner), ignored);
        std::atexit(removeProcessRoot);
    }
    // There is no current test outside a test body, for instance during global set-up, and the
    // folder is then called "anonymous".
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "anonymous";
    // Names of parameterized tests contain slashes, which would turn into nested folders:
    // "All/Text.Draws/3" becomes "All_Text.Draws_3".
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path dir = processRoot(rootOwner) / name;
    fs::create_directories(dir);
    return dir;
}

// Creates the folders on the way and replaces an existing file, so a second script in the same
// test overwrites the first. Binary mode keeps the bytes as given.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened reads as an empty string, the same as an empty file. That is why
// fixtureFile checks for the file before it calls this.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

std::string fixtureFile(const std::string& suite, const std::string& file) {
    const fs::path path = fixtures / "scripts" / suite / file;
    if (!fs::is_regular_file(path)) throw std::runtime_error("no fixture " + path.string());
    return readFile(path);
}

}  // namespace

std::string fixtureScript(const std::string& suite, const std::string& name) { return fixtureFile(suite, name + ".lua"); }

std::string fixtureOutput(const std::string& suite, const std::string& name) { return fixtureFile(suite, name + ".out"); }

// Returns as soon as the program is started. The caller has to wait for the returned id, which is
// also the id of the new process group, so a signal sent to its negative reaches the whole group.
pid_t startInOwnGroup(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& variables,
                      const std::filesystem::path& outputFile) {
    // Order decides here: a name may occur more than once and getenv takes the first match, so the
    // caller's variables go before the dummy drivers, and those before the inherited environment.
    std::vector<std::string> env = variables;
    env.insert(env.end(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    // The pointers lead into the strings of env, so env must be complete before they are taken and
    // must not grow afterwards.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is redirected; standard input and standard error stay those of the test
    // process.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 means a new group whose id is the child's own process id.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(failed));
    return pid;
}

RunResult runProgram(const std::string& program, const std::vector<std::string>& args, const RunOptions& options) {
    // A program may end without reading its input. With the signal ignored, the write below
    // returns an error instead of killing the test process.
    std::signal(SIGPIPE, SIG_IGN);
    // A map holds each name once, so whatever is assigned later wins: the inherited values first,
    // then the defaults, then the test's own.
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        auto eq = entry.find('=');
        // Splits at the first '=', so "A=b=c" gives the name A and the value "b=c". An entry
        // without '=' is left out.
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    env["SDL_VIDEODRIVER"] = "dummy";
    env["SDL_AUDIODRIVER"] = "dummy";
    // The runtime's notes on standard error are off unless a test asks for
    // them (an empty value gives the runtime's default), so standard error
    // shows only what should never be there.
    env["VEXO_SCRIPT_POSITIONS"] = "0";
    for (auto& [k, v] : options.environment) env[k] = v;
    std::vector<std::string> envStrings;
    for (auto& [k, v] : env) envStrings.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    int inPipe[2], outPipe[2], errPipe[2];
    // Close-on-exec drops the original descriptors in the child, while the copies made by dup2
    // stay open. Otherwise the child would hold the write end of its own standard input and never
    // see it end.
    if (pipe2(inPipe, O_CLOEXEC) || pipe2(outPipe, O_CLOEXEC) || pipe2(errPipe, O_CLOEXEC)) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    fs::path cwd = options.workingDirectory.empty() ? testDirectory() : options.workingDirectory;
    // The child changes directory before the program is executed, so a relative program path is
    // looked up from there, not from the test's directory.
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());

    pid_t pid;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must let go of the child's ends. With outPipe[1] still open here, reading would
    // never reach the end of the output and the loop below would not finish.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    if (rc != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));

    // Feed standard input and drain both outputs together, so no pipe fills up.
    RunResult result;
    std::size_t fed = 0;
    int inFd = inPipe[1];
    // Without input the pipe is closed at once, so a program that reads gets end of file instead
    // of waiting.
    if (options.input.empty()) {
        close(inFd);
        inFd = -1;
    }
    // SDL turns SIGTERM into a quit event a script may never read, so a run
    // past its limit is killed outright.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeLimitSeconds);
    int fds[2] = {outPipe[0], errPipe[0]};
    std::string* sinks[2] = {&result.out, &result.err};
    // Ends when both outputs reach end of file, which happens only after every process that
    // inherited them, helpers started by the script included, has closed them.
    while (fds[0] >= 0 || fds[1] >= 0) {
        pollfd p[3];
        int n = 0;
        // poll skips negative descriptors and reports nothing for them, so closed pipes can stay
        // in the array and the indices hold: 0 and 1 for the outputs, 2 for the input.
        for (int i = 0; i < 2; ++i) p[n++] = {fds[i], POLLIN, 0};
        p[n++] = {inFd, POLLOUT, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        // Past the limit the child is killed once, and the loop goes on to collect what is left in
        // the pipes. The wait is set to a second because a negative timeout would make poll wait
        // without end.
        if (left <= 0) {
            if (!result.timedOut) kill(pid, SIGKILL);
            result.timedOut = true;
            left = 1000;
        }
        poll(p, n, static_cast<int>(left));
        for (int i = 0; i < 2; ++i) {
            // A hang-up counts as readable: bytes may still be waiting behind it, and only a read
            // of 0 marks the end.
            if (fds[i] < 0 || !(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[65536];
            ssize_t got = read(fds[i], buffer, sizeof buffer);
            if (got <= 0) {
                close(fds[i]);
                fds[i] = -1;
            } else {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            }
        }
        if (inFd >= 0 && (p[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t put = write(inFd, options.input.data() + fed, options.input.size() - fed);
            if (put > 0) fed += static_cast<std::size_t>(put);
            // Closing after the last byte gives the program its end of file. A failed write, as
            // when the reader is gone, closes the pipe too.
            if (put <= 0 || fed == options.input.size()) {
                close(inFd);
                inFd = -1;
            }
        }
    }
    // The program may close its outputs before it has taken all its input.
    if (inFd >= 0) close(inFd);
    int status = 0;
    waitpid(pid, &status, 0);
    // A signal is reported as a shell does it: a run killed by SIGKILL, signal 9, gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// The directory is settled once and passed on, so the script is written to the same place it runs
// in and the bare name g.lua finds it.
RunResult runScript(const std::string& script, const std::vector<std::string>& extraArgs, const RunOptions& options) {
    fs::path dir = options.workingDirectory.empty() ? testDirectory() : options.workingDirectory;
    writeFile(dir / "g.lua", script);
    std::vector<std::string> args{"g.lua"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    RunOptions withDir = options;
    withDir.workingDirectory = dir;
    return runProgram(vexoBinary, args, withDir);
}

}  // namespace vexo::test
