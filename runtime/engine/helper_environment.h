// The environment the decoding helper starts with.
#pragma once

#include <string>
#include <vector>

namespace vexo::engine {

// The runtime's own environment, with SDL's audio and signal handling and
// the sanitizers' options set for the helper.
std::vector<std::string> helperEnvironment();

}  // namespace vexo::engine
