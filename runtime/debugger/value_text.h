// Lua values as a debugger shows them: strings quoted, tables with their
// size, functions with their place, handles as what they are.
#pragma once

#include <lua.hpp>

#include <string>

namespace vexo::debugger {

// Remembers the names of the library's functions (the globals at start),
// so C functions and their frames are shown by name.
void rememberLibraryNames(lua_State* L);
// The library name of the function at index, or empty.
std::string libraryNameOf(lua_State* L, int index);

std::string valueText(lua_State* L, int index);
// The type a debugger shows: Lua's, or the handle's kind.
std::string typeText(lua_State* L, int index);

// A key of a table as a variable name: "[1]", "name", "[\"two words\"]".
std::string keyText(lua_State* L, int index);

}  // namespace vexo::debugger
