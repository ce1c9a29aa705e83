#include "host/arguments.h"

#include <utility>

namespace vexo::host {

namespace {

std::string argumentLine;

}  // namespace

std::string arguments() { return argumentLine; }

void setArguments(std::string line) { argumentLine = std::move(line); }

}  // namespace vexo::host
