// Variable references while the script is held: what each number a
// debugger was given stands for (a scope of a frame, or a table kept alive
// for it). They live until the script runs on.
#pragma once

#include <lua.hpp>

#include "debugger/dap_channel.h"

namespace vexo::debugger {

enum class Scope { locals, upvalues, globals, table };

struct Reference {
    Scope scope;
    int frameId;  // 0 for a table
};

// A new reference to a scope of a frame.
int newReference(Scope scope, int frameId);
// A new reference to the table at index of L, which is kept alive for it.
int keepTable(lua_State* L, int index);

// The reference a request names; throws std::runtime_error when there is none.
const Reference& referenceOf(const Json& arguments);
// Pushes the table a table reference keeps.
void pushKeptTable(lua_State* L, int id);

// Forgets every reference (the script runs on).
void forgetReferences();

}  // namespace vexo::debugger
