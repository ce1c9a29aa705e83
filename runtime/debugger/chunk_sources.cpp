/*
 * Ties the chunks Lua runs to the files a debugger names. setScriptOrigin records how the script
 * was started and comes before the other calls, which rely on it. A named chunk is turned into an
 * absolute path; a bound script is known by its text and goes by a reference number. Once
 * claimForBoundScript finds a file with the same text, fileOfChunk gives that file's path along
 * with the reference.
 */
#include "debugger/chunk_sources.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vexo::debugger {

namespace {

ScriptOrigin script;
std::string scriptDirectory;  // the directory the script runs in, at start
std::string boundFile;        // the file that holds the bound script, once known

// A bound script's lines are kept without their leading and trailing blanks
// and control characters; a file holds it when its lines match so.
std::string boundLines(const std::string& text) {
    std::string lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t first = start, last = end;
        while (first < last && static_cast<unsigned char>(text[first]) <= 0x20) ++first;
        while (last > first && static_cast<unsigned char>(text[last - 1]) <= 0x20) --last;
        // Both sides pass through here before they are compared, so "a \r\n\r\n" and "a" both
        // become "a\n": line ends, indentation and blank lines at the end make no difference.
        lines.append(text, first, last - first);
        lines += '\n';
        start = end + 1;
    }
    while (lines.size() >= 2 && lines.ends_with("\n\n")) lines.pop_back();
    return lines;
}

std::string baseName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void setScriptOrigin(ScriptOrigin origin) {
    script = std::move(origin);
    char here[PATH_MAX];
    // Taken at the start because the script may change its directory later, while its chunk names
    // stay relative to this one.
    scriptDirectory = getcwd(here, sizeof here) ? here : "";
    boundFile.clear();
}

std::string comparablePath(const std::string& path) {
    std::string directory = scriptDirectory;
    if (directory.empty()) {
        char here[PATH_MAX];
        directory = getcwd(here, sizeof here) ? here : "";
    }
    std::string full = !path.empty() && path[0] == '/' ? path : directory + "/" + path;
    char resolved[PATH_MAX];
    // realpath fails for a file that doesn't exist; the joined path is then used unresolved.
    if (realpath(full.c_str(), resolved)) return resolved;
    return full;
}

ChunkFile fileOfChunk(const char* source) {
    if (!source) return {};
    // Comes before the test for "@", since a bound chunk's name is its whole text and could begin
    // with any character.
    if (isBound() && script.chunkName == source) {
        if (!boundFile.empty()) return {boundFile, baseName(boundFile), boundScriptReference};
        return {"", baseName(script.executable), boundScriptReference};
    }
    // Only chunk names with "@" in front name a file; other chunks, such as those loaded from a
    // string, get an empty answer.
    if (source[0] != '@') return {};
    std::string path = script.chunkName == source ? script.absolutePath : comparablePath(source + 1);
    return {path, baseName(path), 0};
}

bool claimForBoundScript(const std::string& path) {
    if (!isBound()) return false;
    // The first file that matches stays the script's file, and later calls compare paths without
    // reading anything.
    if (!boundFile.empty()) return boundFile == path;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (boundLines(text) != boundLines(script.chunkName)) return false;
    boundFile = path;
    return true;
}

const std::string& boundScriptText() { return script.chunkName; }

// Both are empty when no origin was recorded, and that doesn't count as bound.
bool isBound() { return script.absolutePath.empty() && !script.executable.empty(); }

}  // namespace vexo::debugger
