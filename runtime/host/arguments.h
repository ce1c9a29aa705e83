// The command-line words collected at start-up, and the environment
// variables the runtime reads.
#pragma once

#include <string>

namespace vexo::host {

// Every word from the executable path on, each followed by one space.
std::string arguments();

// Start-up hands over the words once it has collected them.
void setArguments(std::string line);

// The variable's value; null when it is not set or empty.
const char* settingOf(const char* variable);

}  // namespace vexo::host
