// The runtime's main sequence: find the script (bound or named), prepare the
// process, run the script once in a fresh Lua state.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

// Everything up to and including the last '/' or '\', or empty.
std::string directoryPart(std::string_view path);

// Runs the whole start-up and the script; returns the process exit status.
int runMain(int argc, char** argv);

}  // namespace vexo
