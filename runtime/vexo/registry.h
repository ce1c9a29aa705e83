#pragma once

#include <span>

struct lua_State;

namespace vexo {

// The adapter Lua calls, the usage text it prints on a wrong argument count
// ("" for a function that takes no arguments and so accepts any count) and
// the count it requires: the number of the operation's parameters.
struct HostBinding {
    int (*function)(lua_State*);
    const char* usage;
    int parameterCount;
};

// One script function: its global name and its binding.
struct ScriptFunction {
    const char* name;
    int (*function)(lua_State*);
    const char* usage;
    int parameterCount;

    constexpr ScriptFunction(const char* name, HostBinding binding)
        : name(name), function(binding.function), usage(binding.usage), parameterCount(binding.parameterCount) {}
};

// Every script function, in registration order.
std::span<const ScriptFunction> scriptFunctions();

// Sets every script function as a global of L.
void registerScriptFunctions(lua_State* L);

}  // namespace vexo
