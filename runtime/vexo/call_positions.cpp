/*
 * Works out where in the script a host call was made and gives the host a function that asks for
 * it. The state comes from adapter::callingState, which hostFunction sets on each call, so the
 * position is looked up only when the host wants it. One environment variable, read at
 * installation, decides where the notes go.
 */
#include "vexo/call_positions.h"

#include <cstdlib>
#include <cstring>

#include "host/console.h"
#include "vexo/host_adapter.h"

namespace vexo {

namespace {

std::string positionOfCall(bool traceback) {
    if (!adapter::callingState) return "";
    std::string line = callPosition(adapter::callingState);
    if (traceback || line.empty()) return line;
    // "g.lua:12: in ..." shortened to "g.lua:12".
    std::size_t colon = line.find(':');
    std::size_t end = colon == std::string::npos ? std::string::npos : line.find(':', colon + 1);
    return end == std::string::npos ? line : line.substr(0, end);
}

}  // namespace

std::string callPosition(lua_State* L) {
    lua_Debug ar;
    // Level 0 is the host function itself; C functions between it and the
    // script (pcall, a library's iterator) have no line of their own.
    for (int level = 1; lua_getstack(L, level, &ar); ++level) {
        // C functions report a current line of -1, so the walk passes over them to the next caller
        // outward.
        if (!lua_getinfo(L, "Sln", &ar) || ar.currentline <= 0) continue;
        std::string line = std::string(ar.short_src) + ":" + std::to_string(ar.currentline) + ": in ";
        if (*ar.namewhat != '\0') line += std::string("function '") + ar.name + "'";
        else if (*ar.what == 'm') line += "main chunk";
        else line += std::string("function <") + ar.short_src + ":" + std::to_string(ar.linedefined) + ">";
        return line + "\n";
    }
    return "";
}

void installCallPositions() {
    const char* wanted = std::getenv("VEXO_SCRIPT_POSITIONS");
    host::PositionNotes notes = host::PositionNotes::onStandardError;
    if (wanted && std::strcmp(wanted, "1") == 0) notes = host::PositionNotes::onStandardOutput;
    // Unset, or any value other than "1" and "0", leaves the notes on standard error.
    if (wanted && std::strcmp(wanted, "0") == 0) notes = host::PositionNotes::none;
    host::setScriptPosition(positionOfCall, notes);
}

}  // namespace vexo
