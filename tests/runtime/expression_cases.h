// Tables of cases run by vexo and compared: many Lua expressions in one run,
// each compared with what it shows; or scripts, one run each, compared with
// what they print.
// Strings show in single quotes with every byte outside letters, digits,
// punctuation and space as \code; other values as tostring gives them.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "vexo_runner.h"

namespace vexo::test {

struct ExpressionCase {
    std::string expression;
    std::string shown;
};

inline const char* showFunction =
    "local function show(v)\n"
    "  if type(v) ~= 'string' then return tostring(v) end\n"
    "  return \"'\" .. v:gsub('[^%w%p ]', function(c) return '\\\\' .. c:byte() end) .. \"'\"\n"
    "end\n";

inline void expectExpressions(const std::vector<ExpressionCase>& cases, const std::string& prelude = "") {
    std::string script = std::string(showFunction) + prelude;
    for (const auto& c : cases) script += "io.write(show(" + c.expression + "), '\\n')\n";
    RunResult r = runScript(script);
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(r.out);
    for (const auto& c : cases) {
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, c.shown) << c.expression;
    }
    std::string rest((std::istreambuf_iterator<char>(lines)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, "");
}

struct ScriptCase {
    std::string name;  // what a failure is reported with: the script where none is given
    std::string script;
    std::string out;

    ScriptCase(std::string script, std::string out) : name(script), script(std::move(script)), out(std::move(out)) {}
    ScriptCase(std::string name, std::string script, std::string out)
        : name(std::move(name)), script(std::move(script)), out(std::move(out)) {}
};

// Runs the prelude and each case's script in a run of its own: it prints what
// the case says, ends with status 0 and writes nothing on standard error.
inline void expectScripts(const std::vector<ScriptCase>& cases, const std::string& prelude = "", const RunOptions& options = {}) {
    for (const auto& c : cases) {
        RunResult r = runScript(prelude + c.script, {}, options);
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.status, 0) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
    }
}

}  // namespace vexo::test
