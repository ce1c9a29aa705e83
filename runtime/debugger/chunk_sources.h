// Where the chunks Lua runs come from: the files a debugger names by their
// absolute paths, and the one bound script an executable carries.
#pragma once

#include <string>

namespace vexo::debugger {

// The script as start-up loads it: a named script's chunk name is its path
// as typed (relative to where the runtime started); a bound script's chunk
// is its text.
struct ScriptOrigin {
    std::string chunkName;     // "@path" of a named script, or the bound text
    std::string absolutePath;  // the named script's file; empty for a bound one
    std::string executable;    // the bound executable's path
};

void setScriptOrigin(ScriptOrigin origin);

// The source reference of the bound script, when no file stands for it.
inline constexpr int boundScriptReference = 1;

struct ChunkFile {
    std::string path;   // absolute; empty when no file stands for the chunk
    std::string name;   // what a debugger shows as the source's name
    int reference = 0;  // boundScriptReference for the bound script
};

// The file of the chunk Lua names `source` (lua_Debug::source).
ChunkFile fileOfChunk(const char* source);

// A path as the debugger's source paths are compared: absolute, with
// symbolic links resolved where the file exists.
std::string comparablePath(const std::string& path);

// Whether the file at `path` holds the bound script (then it stands for the
// bound script from now on).
bool claimForBoundScript(const std::string& path);

// The bound script's text, for the debugger's "source" request.
const std::string& boundScriptText();
bool isBound();

}  // namespace vexo::debugger
