// Runs many Lua expressions in one vexo run and compares what each shows.
// Strings show in single quotes with every byte outside letters, digits,
// punctuation and space as \code; other values as tostring gives them.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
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

}  // namespace vexo::test
