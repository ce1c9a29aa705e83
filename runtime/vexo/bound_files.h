// The files a bound executable carries (bound_store.h): read at start-up and
// handed to the host's table of stored files.
#pragma once

#include <cstdint>
#include <string>

namespace vexo {

// Reads the store that ends at the script's offset in the executable, if
// there is one, and installs its files with the current directory as their
// folder. A damaged store is a start-up fault. Returns whether files were
// installed.
bool installBoundFiles(const std::string& exePath, int64_t scriptOffset);

}  // namespace vexo
