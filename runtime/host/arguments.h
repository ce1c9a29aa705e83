// The command-line words collected at start-up.
#pragma once

#include <string>

namespace vexo::host {

// Every word from the executable path on, each followed by one space.
std::string arguments();

}  // namespace vexo::host
