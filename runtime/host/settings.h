// The environment variables the runtime reads, each stated once: `vexo
// --help` lists them, and a test holds the sources and the manual page to
// this table.
#pragma once

#include <span>
#include <string_view>

namespace vexo::host {

struct Setting {
    std::string_view name;
    std::string_view value;    // what it takes, as the help shows it
    std::string_view meaning;
};

std::span<const Setting> runtimeSettings();

// The lines `vexo --help` prints after the usage lines.
std::string_view helpText();

}  // namespace vexo::host
