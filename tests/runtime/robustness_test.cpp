// Every script function, called with hostile arguments, ends in an orderly
// way: a result, a message, or one of the documented exits (status 0 or 1).
// Never a signal, a hang or anything on standard error.
#include <gtest/gtest.h>

#include <set>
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

// img is a live image made before each call, freed an image freed before it;
// io.stdout and a coroutine are values of Lua's own that are no handles.
const char* const hostileArguments[] = {"nil", "img", "freed", "io.stdout", "coroutine.create(print)", "-1", "0",
                                        "2147483647", "-2147483648", "40000", "1e300", "0/0", "'zz'"};
constexpr int hostileCount = sizeof hostileArguments / sizeof hostileArguments[0];

// Calls the function once with each hostile argument in every position, in
// one process as long as the calls return; a call that ends the process in an
// orderly way is followed by a new process for the remaining calls.
void callWithHostileArguments(const std::string& name, int count) {
    std::filesystem::path dir = testDirectory() / name;
    std::filesystem::create_directories(dir);
    for (int first = 0; first < hostileCount;) {
        std::string script = "openwindow(64, 48, 32, '') cls()\n";
        for (int i = first; i < hostileCount; ++i) {
            std::string call = name + "(";
            for (int a = 0; a < count; ++a) call += (a ? ", " : "") + std::string(hostileArguments[i]);
            call += ")";
            script += "io.write('#" + std::to_string(i) + "\\n') io.flush()\n"
                      "img = createimage(16, 16) startimagedraw(img) colour(200, 30, 30) fillbox(2, 2, 9, 9) stopimagedraw() putimage(0, 0, img)\n"
                      "freed = createimage(8, 8) freeimage(freed)\n" +
                      call + "\n";
        }
        script += "print('done')\n";
        writeFile(dir / "g.lua", script);
        RunOptions options = inDirectory(dir);
        options.timeLimitSeconds = 60;
        RunResult r = runProgram(vexoBinary, {"g.lua"}, options);
        auto marker = r.out.rfind('#');
        int last = marker == std::string::npos ? first : std::stoi(r.out.substr(marker + 1));
        std::string call = name + " with " + hostileArguments[last];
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
