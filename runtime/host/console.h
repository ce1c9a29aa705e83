// Every message of the runtime goes to standard output through the C stream
// that Lua's print uses, so their order survives a pipe.
#pragma once

#include <string_view>

namespace vexo::host {

void writeLine(std::string_view text);
void writeText(std::string_view text);

// Flushes standard output and ends the process.
[[noreturn]] void endProcess(int status);

}  // namespace vexo::host
