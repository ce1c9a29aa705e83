// The start-up state of the runtime: written only by the start-up sequence.
#pragma once

#include <string>

struct lua_State;

namespace vexo {

inline lua_State* luaState = nullptr;
inline bool boundScript = false;
inline std::string exePath;
inline std::string trailer;
inline std::string scriptText = " ";
inline std::string argumentLine;
inline std::string scriptPath;

}  // namespace vexo
