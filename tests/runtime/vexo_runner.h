// Runs the built runtime (or any program) and collects what it printed.
#pragma once

#include <filesystem>
#include <map>
#include <sys/types.h>
#include <string>
#include <vector>

namespace vexo::test {

struct RunResult {
    std::string out;   // standard output
    std::string err;   // standard error
    int status = -1;   // exit status, or 128 + signal
    bool timedOut = false;
};

struct RunOptions {
    std::filesystem::path workingDirectory;             // empty: the test's temp dir
    std::map<std::string, std::string> environment;    // added to (or replacing) the inherited one
    std::string input;                                  // standard input
    int timeLimitSeconds = 120;                         // then the program is killed (SIGKILL)
};

inline RunOptions inDirectory(const std::filesystem::path& dir) {
    RunOptions options;
    options.workingDirectory = dir;
    return options;
}

// A fresh directory for the running test, removed with the process's temp tree.
std::filesystem::path testDirectory();

void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readFile(const std::filesystem::path& path);

RunResult runProgram(const std::string& program, const std::vector<std::string>& args, const RunOptions& options = {});

// Starts the program without waiting, in a process group of its own (so a
// test can send it Ctrl-C as a terminal does), on SDL's dummy drivers with
// the variables ("NAME=value") added, standard output to outputFile.
pid_t startInOwnGroup(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& variables,
                      const std::filesystem::path& outputFile);

// Writes the script as g.lua in the test directory and runs vexo on it there.
RunResult runScript(const std::string& script, const std::vector<std::string>& extraArgs = {}, const RunOptions& options = {});

// What a function that needs the window prints, as the script ends, when none is open.
inline constexpr const char* noWindow = "Error: No graphics window initialized.\n";

inline const std::string vexoBinary = VEXO_BINARY;
inline const std::string standInBinary = VEXO_STAND_IN_BINARY;  // vexo whose decoders can be made to fail
inline const std::string fusetoolBinary = FUSETOOL_BINARY;
inline const std::filesystem::path fixtures = VEXO_FIXTURES;

// A script kept as fixtures/scripts/<suite>/<name>.lua, and what it prints
// as a whole, <name>.out beside it. A missing file throws (the test fails).
std::string fixtureScript(const std::string& suite, const std::string& name);
std::string fixtureOutput(const std::string& suite, const std::string& name);

}  // namespace vexo::test
