// The files and folders named on fusetool's command line, read from the
// script's folder and named as the script names them.
#pragma once

#include <string>
#include <vector>

#include "vexo/bound_store.h"

namespace fusetool {

// Every regular file named or inside a named folder (recursively), each
// once, ordered by name. A name that leaves the script's folder, or a file
// that cannot be read, ends fusetool with its message.
std::vector<vexo::FileToStore> gameFiles(const std::string& scriptFolder, const std::vector<std::string>& names);

[[noreturn]] void fail(const std::string& message);

}  // namespace fusetool
