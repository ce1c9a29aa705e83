// Every script function, called with hostile arguments, ends in an orderly
// way: a result, a message, or one of the documented exits (status 0 or 1).
// Never a signal, a hang or anything on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "vexo_runner.h"

namespace vexo::test {
namespace {

const char* const standardGlobals =
    "assert collectgarbage dofile error getmetatable ipairs load loadfile loadstring module next pairs pcall print "
    "rawequal rawget rawlen rawset require select setmetatable tonumber tostring type unpack xpcall";

// Names whose job is to act on the world outside the test with their arguments.
const std::set<std::string> leftOut = {"system"};

std::vector<std::string> scriptFunctionNames() {
    RunResult r = runScript(
        "local std = {} for w in ('" + std::string(standardGlobals) + "'):gmatch('%S+') do std[w] = true end\n"
        "for k, v in pairs(_G) do if type(v) == 'function' and not std[k] then print(k) end end\n");
    std::vector<std::string> names;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!leftOut.contains(line)) names.push_back(line);
    std::sort(names.begin(), names.end());
    return names;
}

// A function's parameter count, read off the usage text it prints when given
// too many arguments; 0 for a function that takes none.
int parameterCount(const std::string& name) {
    RunResult r = runScript("openwindow(32, 32, 32, '') cls() io.write('<') " + name + "(1, 2, 3, 4, 5, 6, 7, 8, 9, 10) io.write('>')");
    auto open = r.out.find("<Usage: ");
    if (open == std::string::npos) return 0;
    std::string usage = r.out.substr(open, r.out.find('\n', open) - open);
    auto lp = usage.find('('), rp = usage.rfind(')');
    if (lp == std::string::npos || rp == std::string::npos || rp == lp + 1) return 0;
    return static_cast<int>(std::count(usage.begin() + lp, usage.begin() + rp, ',')) + 1;
}

const std::map<std::string, int>& arities() {
    static const std::map<std::string, int> table = [] {
        std::map<std::string, int> t;
        for (const auto& name : scriptFunctionNames()) t[name] = parameterCount(name);
        return t;
    }();
    return table;
}

void callEveryFunctionWith(const std::string& argument) {
    ASSERT_GT(arities().size(), 100u);
    for (const auto& [name, count] : arities()) {
        if (count == 0) continue;
        std::string call = name + "(";
        for (int i = 0; i < count; ++i) call += (i ? ", " : "") + argument;
        call += ")";
        std::string script =
            "openwindow(64, 48, 32, '') cls()\n"
            "img = createimage(16, 16)\n"
            "startimagedraw(img) colour(200, 30, 30) fillbox(2, 2, 9, 9) stopimagedraw()\n"
            "putimage(0, 0, img)\n" +
            call + "\nprint('done')\n";
        std::filesystem::path dir = testDirectory() / name;
        std::filesystem::create_directories(dir);
        writeFile(dir / "g.lua", script);
        RunResult r = runProgram("/usr/bin/timeout", {"60", vexoBinary, "g.lua"}, inDirectory(dir));
        EXPECT_TRUE(r.status == 0 || r.status == 1) << call << " ended with status " << r.status << "\n" << r.out;
        EXPECT_EQ(r.err, "") << call;
    }
}

struct HostileArgument {
    const char* name;
    const char* lua;
};

class Robustness : public ::testing::TestWithParam<HostileArgument> {};

TEST_P(Robustness, EveryFunctionEndsInAnOrderlyWay) { callEveryFunctionWith(GetParam().lua); }

INSTANTIATE_TEST_SUITE_P(HostileArguments, Robustness,
                         ::testing::Values(HostileArgument{"Nil", "nil"}, HostileArgument{"Image", "img"},
                                           HostileArgument{"MinusOne", "-1"}, HostileArgument{"Zero", "0"},
                                           HostileArgument{"IntMax", "2147483647"}, HostileArgument{"IntMin", "-2147483648"},
                                           HostileArgument{"Wrapping", "40000"}, HostileArgument{"Huge", "1e300"},
                                           HostileArgument{"NotANumber", "0/0"}, HostileArgument{"Text", "'zz'"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexo::test
