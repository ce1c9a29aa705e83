// The table of script functions as the tests read it.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "vexo/registry.h"

namespace vexo::test {

// The line the named function prints on a wrong argument count.
inline std::string usageLine(std::string_view name) {
    for (const ScriptFunction& f : scriptFunctions())
        if (f.name == name) return std::string(f.usage) + "\n";
    throw std::invalid_argument("no script function " + std::string(name));
}

// The parameter count a usage text names: the words between its outer
// parentheses; 0 for the empty text of a function without parameters.
inline int parameterCount(std::string_view usage) {
    auto open = usage.find('('), close = usage.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close == open + 1) return 0;
    return static_cast<int>(std::count(usage.begin() + open, usage.begin() + close, ',')) + 1;
}

}  // namespace vexo::test
