// The command-line words collected at start-up.
#pragma once

#include <string>

namespace vexo::host {

// Every word from the executable path on, each followed by one space.
std::string arguments();

// Start-up hands over the words once it has collected them.
void setArguments(std::string line);

}  // namespace vexo::host
