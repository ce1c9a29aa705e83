// What the registry itself says about each script function, and what Lua
// makes of names and code.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vexo::reference {

struct RegisteredFunction {
    std::string name;
    std::string usage;  // "" for a function without parameters
    std::size_t parameterCount;
};

// Every registered name, sorted, with the usage text it prints on a wrong
// argument count and the count it requires.
std::vector<RegisteredFunction> registeredFunctions();

// "" when the text compiles as a Lua chunk, else Lua's message.
std::string luaSyntaxError(const std::string& code);

// True when the name resolves in a Lua state with the standard libraries
// ("string.format" looks up string, then format).
bool isStandardLuaName(const std::string& dottedName);

}  // namespace vexo::reference
