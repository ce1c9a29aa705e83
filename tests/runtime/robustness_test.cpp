// Every script function, called with hostile arguments, ends in an orderly
// way: a result, a message, or one of the documented exits (status 0 or 1).
// Never a signal, a hang or anything on standard error.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "registry_rows.h"
#include "vexo_runner.h"

namespace vexo::test {
namespace {

// Names whose job is to act on the world outside the test with their
// arguments (system), or to block until the time they are given has passed
// (wait), a key is pressed (inkey) or a typed line is ended (input).
const std::set<std::string> leftOut = {"system", "wait", "inkey", "input"};

// Every script function that takes arguments, with its parameter count.
std::vector<std::pair<std::string, int>> functionsTakingArguments() {
    std::vector<std::pair<std::string, int>> functions;
    for (const ScriptFunction& f : scriptFunctions())
        if (int count = f.parameterCount; count > 0 && !leftOut.contains(f.name)) functions.emplace_back(f.name, count);
    return functions;
}

// Calls the function once with each hostile argument in every position
// (fixtures/scripts/robustness/hostile_calls.lua: nil, a live and a freed
// image, values of Lua's own, integer extremes, 1e300, NaN, text), in one
// process as long as the calls return; a call that ends the process in an
// orderly way is followed by a new process for the remaining calls.
void callWithHostileArguments(const std::string& name, int count) {
    std::filesystem::path dir = testDirectory() / name;
    std::filesystem::create_directories(dir);
    writeFile(dir / "g.lua", fixtureScript("robustness", "hostile_calls"));
    for (int first = 0;;) {
        RunOptions options = inDirectory(dir);
        options.timeLimitSeconds = 60;
        RunResult r = runProgram(vexoBinary, {"g.lua", name, std::to_string(count), std::to_string(first)}, options);
        auto marker = r.out.rfind('#');
        int last = first;
        std::string argument = "no argument";
        if (marker != std::string::npos) std::istringstream(r.out.substr(marker + 1)) >> last >> argument;
        std::string call = name + " with " + argument;
        ASSERT_TRUE(!r.timedOut && (r.status == 0 || r.status == 1)) << call << (r.timedOut ? " did not end" : "") << " ended with status " << r.status << "\n" << r.out;
        ASSERT_EQ(r.err, "") << call;
        if (r.out.ends_with("done\n")) break;
        first = last + 1;
    }
}

constexpr int shardCount = 8;

class Robustness : public ::testing::TestWithParam<int> {};

TEST_P(Robustness, EveryFunctionEndsInAnOrderlyWay) {
    std::vector<std::pair<std::string, int>> functions = functionsTakingArguments();
    ASSERT_GT(functions.size(), 100u);
    for (std::size_t i = GetParam(); i < functions.size(); i += shardCount)
        callWithHostileArguments(functions[i].first, functions[i].second);
}

INSTANTIATE_TEST_SUITE_P(HostileArguments, Robustness, ::testing::Range(0, shardCount));

}  // namespace
}  // namespace vexo::test
