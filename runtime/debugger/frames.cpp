/*
 * Keeps which thread is held and from which level its frames count, and describes those frames as
 * JSON. holdStack sets both values and releaseStack clears the thread; in between, a frame id
 * turns into a level by subtracting one. While nothing is held, frameRecord fails and stackTrace
 * answers with no frames.
 */
#include "debugger/frames.h"

#include <string>

#include "debugger/chunk_sources.h"
#include "debugger/value_text.h"

namespace vexo::debugger {

namespace {

lua_State* held = nullptr;
int base = 0;

// Needs ar filled with "nS". A Lua function called without a known name shows where it was
// defined, as in function <game.lua:12>.
std::string frameName(lua_State* L, lua_Debug& ar) {
    if (ar.what[0] == 'm') return "main chunk";
    if (ar.what[0] == 'C') {
        lua_getinfo(L, "f", &ar);
        std::string name = libraryNameOf(L, -1);
        lua_pop(L, 1);
        if (!name.empty()) return name;
        return ar.name ? ar.name : "[C]";
    }
    if (ar.name) return ar.name;
    return std::string("function <") + ar.short_src + ":" + std::to_string(ar.linedefined) + ">";
}

Json sourceOf(lua_Debug& ar) {
    ChunkFile file = fileOfChunk(ar.source);
    if (!file.path.empty()) return {{"name", file.name}, {"path", file.path}};
    if (file.reference) return {{"name", file.name}, {"sourceReference", file.reference}};
    return {{"name", ar.short_src}, {"presentationHint", "deemphasize"}};
}

}  // namespace

void holdStack(lua_State* L, int baseLevel) {
    held = L;
    base = baseLevel;
}

void releaseStack() { held = nullptr; }

lua_State* heldThread() { return held; }

int topFrameId() { return base + 1; }

// With base 2, ids 1 and 2 are refused and 3 is the first frame. Only the activation is set in ar;
// its fields still need lua_getinfo.
bool frameRecord(int frameId, lua_Debug& ar) {
    int level = frameId - 1;
    return held && level >= base && lua_getstack(held, level, &ar);
}

Json stackTrace(const Json& arguments) {
    Json frames = Json::array();
    int start = arguments.value("startFrame", 0);
    int wanted = arguments.value("levels", 0);
    int total = 0;
    lua_Debug ar;
    for (int level = base; held && lua_getstack(held, level, &ar); ++level, ++total) {
        // Skips instead of stopping, so total still counts the whole stack: start 20 and levels 20
        // describe frames 20 to 39. Zero levels means no limit.
        if (total < start || (wanted > 0 && total >= start + wanted)) continue;
        lua_getinfo(held, "nSl", &ar);
        Json frame{{"id", level + 1}, {"name", frameName(held, ar)}, {"line", ar.currentline > 0 ? ar.currentline : 0}, {"column", 0}};
        if (ar.what[0] == 'C') frame["presentationHint"] = "subtle";
        else frame["source"] = sourceOf(ar);
        frames.push_back(std::move(frame));
    }
    return {{"stackFrames", frames}, {"totalFrames", total}};
}

Json sourceText(const Json&) { return {{"content", boundScriptText()}, {"mimeType", "text/x-lua"}}; }

}  // namespace vexo::debugger
