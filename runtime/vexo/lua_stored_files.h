// Lua's own ways of reading a file by name find the files a bound game
// carries before those on the disk: io.open for reading, io.lines, loadfile,
// dofile and require (a searcher before Lua's file searcher). Writing is left
// to Lua.
#pragma once

#include <lua.hpp>

namespace vexo {

// Replaces io.open, io.lines, loadfile and dofile of the state by functions that
// read a stored file where there is one and otherwise call Lua's own, and
// adds the stored-file searcher to package.searchers.
void routeLuaFileReads(lua_State* L);

}  // namespace vexo
