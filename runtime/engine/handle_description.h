// What a handle a script holds is, in words, for the debugger's views.
#pragma once

#include <string>

namespace vexo::engine {

// "image 64x48", "sound", "music"; empty for anything that is no live handle.
std::string describeHandle(void* handle);

}  // namespace vexo::engine
