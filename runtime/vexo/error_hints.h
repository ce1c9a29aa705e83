// The message handler of the script's protected call: for a Lua error about
// a nil name it looks, while the error's stack is still there, for a name
// one or two edits away (the locals and upvalues in scope, then the globals,
// the library among them). The error itself stays as it is.
#pragma once

#include <string>

#include <lua.hpp>

namespace vexo {

int noteErrorHint(lua_State* L);

// The hint the last error got ("did you mean 'fillcircle'?"); empty when none.
const std::string& lastErrorHint();

}  // namespace vexo
