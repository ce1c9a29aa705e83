#include "host/arguments.h"

#include "vexo/startup_state.h"

namespace vexo::host {

std::string arguments() { return argumentLine; }

}  // namespace vexo::host
