// The environment variables the runtime reads, each stated once: `vexo
// --help` lists them, and a test holds the sources and the manual page to
// this table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vexo::host {

struct Setting {
    std::string_view name;
    std::string_view value;    // what it takes, as the help shows it
    std::string_view meaning;
};

std::span<const Setting> runtimeSettings();

// A setting that is a count: digits only, no more of them than `most` has,
// and a value from 1 to most; nothing for anything else.
std::optional<uint32_t> wholeNumberFrom(std::string_view text, uint32_t most);

// The lines `vexo --help` prints after the usage lines.
std::string_view helpText();

}  // namespace vexo::host
