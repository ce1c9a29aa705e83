#pragma once

#include <span>

struct lua_State;

namespace vexo {

// The adapter Lua calls and the usage text it prints on a wrong argument
// count ("" for a function that takes no arguments and so accepts any count).
struct HostBinding {
    int (*function)(lua_State*);
    const char* usage;
};

// One script function: its global name and its binding.
struct ScriptFunction {
    const char* name;
    int (*function)(lua_State*);
    const char* usage;

    constexpr ScriptFunction(const char* name, HostBinding binding)
        : name(name), function(binding.function), usage(binding.usage) {}
};

// Every script function, in registration order.
std::span<const ScriptFunction> scriptFunctions();

// Sets every script function as a global of L.
void registerScriptFunctions(lua_State* L);

}  // namespace vexo
