#include "host/input_source.h"

namespace vexo::host::source {

uint32_t randomSeed() { return static_cast<uint32_t>(std::time(nullptr)); }

std::tm localTime() {
    std::time_t now = std::time(nullptr);
    std::tm moment{};
    localtime_r(&now, &moment);
    return moment;
}

}  // namespace vexo::host::source
