// The table of script functions as the tests read it.
#pragma once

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

// The argument count the named function requires: its operation's
// parameter count, as the row holds it.
inline int parameterCountOf(std::string_view name) {
    for (const ScriptFunction& f : scriptFunctions())
        if (f.name == name) return f.parameterCount;
    throw std::invalid_argument("no script function " + std::string(name));
}

}  // namespace vexo::test
