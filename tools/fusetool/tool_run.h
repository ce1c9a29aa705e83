// Running the system tools a portable folder is made with (ldd, patchelf,
// strip, tar), without a shell.
#pragma once

#include <string>
#include <vector>

namespace fusetool {

struct ToolResult {
    bool started = false;
    int status = -1;     // exit status, -1 when it did not exit normally
    std::string output;  // standard output
};

// Runs words[0] (looked up in PATH) with the other words; its standard error
// is dropped.
ToolResult runTool(const std::vector<std::string>& words);

// As runTool; a tool that cannot start or fails ends fusetool with a message
// naming it, and, when it is missing, the Debian package that holds it.
std::string requireTool(const std::vector<std::string>& words, const char* package);

}  // namespace fusetool
