// What the registry itself says about each script function: its name and the
// usage text it prints on a wrong argument count.
#pragma once

#include <string>
#include <vector>

namespace vexo::reference {

struct RegisteredFunction {
    std::string name;
    std::string usage;  // "" for a function without parameters
};

// Every registered name, sorted, with its usage text. Each function is called
// once without arguments in a child process of its own (on SDL's dummy
// drivers): one with parameters prints its usage text and does nothing else;
// one without parameters runs, and whatever it does ends with the child.
std::vector<RegisteredFunction> probeRegistry();

// True when the name resolves in a Lua state with the standard libraries
// ("string.format" looks up string, then format).
bool isStandardLuaName(const std::string& dottedName);

}  // namespace vexo::reference
