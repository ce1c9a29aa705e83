#include "vexo/call_positions.h"

#include <cstdlib>
#include <cstring>

#include "host/console.h"
#include "vexo/host_adapter.h"

namespace vexo {

namespace {

void writeCallNote() {
    if (adapter::callingState) host::writeText(callPosition(adapter::callingState));
}

}  // namespace

std::string callPosition(lua_State* L) {
    lua_Debug ar;
    // Level 0 is the host function itself; C functions between it and the
    // script (pcall, a library's iterator) have no line of their own.
    for (int level = 1; lua_getstack(L, level, &ar); ++level) {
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
    if (wanted && std::strcmp(wanted, "1") == 0) host::setCallNote(writeCallNote);
}

}  // namespace vexo
