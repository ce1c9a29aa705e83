// What the registry itself says about each script function, and which Lua
// names exist.
#pragma once

#include <string>
#include <vector>

namespace vexo::reference {

struct RegisteredFunction {
    std::string name;
    std::string usage;  // "" for a function without parameters
};

// Every registered name, sorted, with the usage text it prints on a wrong
// argument count.
std::vector<RegisteredFunction> registeredFunctions();

// True when the name resolves in a Lua state with the standard libraries
// ("string.format" looks up string, then format).
bool isStandardLuaName(const std::string& dottedName);

}  // namespace vexo::reference
