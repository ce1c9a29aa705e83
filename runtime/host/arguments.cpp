/*
 * Holds one process-wide string, empty until setArguments has run and handed out as a copy, and
 * looks up environment settings afresh on each call.
 */
#include "host/arguments.h"

#include <cstdlib>
#include <utility>

namespace vexo::host {

namespace {

std::string argumentLine;

}  // namespace

std::string arguments() { return argumentLine; }

void setArguments(std::string line) { argumentLine = std::move(line); }

const char* settingOf(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value ? value : nullptr;
}

}  // namespace vexo::host
