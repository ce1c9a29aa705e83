/*
 * Keeps the debugger's breakpoints by source and answers the hooks' questions about them through
 * two caches. One leads from a chunk's source pointer to its breakpoint list, the other from a
 * function's address to whether it holds a breakpoint line. Both are filled on first use and
 * dropped by setBreakpoints, because they depend on the lists it replaces. Functions with a cached
 * answer are anchored in the Lua registry so that their addresses stay theirs.
 */
#include "debugger/breakpoints.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string_view>
#include <unordered_map>

#include "debugger/chunk_sources.h"

namespace vexo::debugger {

namespace {

// Breakpoints by source: a comparable path, or "#1" for the bound script's reference.
std::map<std::string, std::vector<Breakpoint>> breakpointsBySource;
// Ids are not reused: setting a source's breakpoints again gives them new ones.
int nextBreakpointId = 1;

// Lua keeps one source string per chunk, so its address names the chunk
// while the chunk lives.
std::unordered_map<const char*, std::vector<Breakpoint>*> chunkBreakpoints;

// At most half of the slots are filled, so a search always meets an empty slot and ends.
constexpr std::size_t mostFunctionsKept = functionSlotCount / 2;
std::size_t functionsKept = 0;
// Only its address matters, as the registry key of the table of kept functions.
char keptFunctions;
lua_State* keepingState = nullptr;

// Gives the function's slot, or the empty slot where it belongs. The search goes on to the next
// slot when one is taken, and the mask wraps it from 4095 to 0.
FunctionSlot* knownFunction(const void* function) {
    for (std::size_t i = functionSlotOf(function);; i = (i + 1) & (functionSlotCount - 1)) {
        FunctionSlot& slot = functionSlots[i];
        if (slot.function == function || slot.function == nullptr) return &slot;
    }
}

// Slots and registry table go together: once the table is released, a function may be collected
// and its address given to another one.
void forgetFunctions() {
    functionSlots.fill({});
    functionsKept = 0;
    if (keepingState) {
        lua_pushnil(keepingState);
        lua_rawsetp(keepingState, LUA_REGISTRYINDEX, &keptFunctions);
    }
}

void forgetChunks() {
    chunkBreakpoints.clear();
    forgetFunctions();
}

std::string sourceKey(const Json& source) {
    int reference = source.value("sourceReference", 0);
    if (reference > 0) return "#" + std::to_string(reference);
    std::string path = comparablePath(source.value("path", ""));
    // A file that holds the bound script shares the key "#1" with the script's chunk, so
    // breakpoints set in the file are found when the chunk runs.
    if (claimForBoundScript(path)) return "#" + std::to_string(boundScriptReference);
    return path;
}

std::string chunkKey(const char* source) {
    ChunkFile file = fileOfChunk(source);
    if (file.reference) return "#" + std::to_string(file.reference);
    return file.path;
}

std::vector<Breakpoint>* breakpointsOfChunk(const char* source) {
    auto cached = chunkBreakpoints.find(source);
    if (cached != chunkBreakpoints.end()) return cached->second;
    std::string key = chunkKey(source);
    auto found = key.empty() ? breakpointsBySource.end() : breakpointsBySource.find(key);
    std::vector<Breakpoint>* list = found == breakpointsBySource.end() ? nullptr : &found->second;
    // A chunk without breakpoints is remembered too, as null, so its path isn't worked out again.
    chunkBreakpoints.emplace(source, list);
    return list;
}

}  // namespace

Json setBreakpoints(const Json& arguments) {
    std::string key = sourceKey(arguments.value("source", Json::object()));
    std::vector<Breakpoint> list;
    Json answer = Json::array();
    for (const Json& wanted : arguments.value("breakpoints", Json::array())) {
        Breakpoint breakpoint;
        breakpoint.id = nextBreakpointId++;
        breakpoint.line = wanted.value("line", 0);
        breakpoint.condition = wanted.value("condition", "");
        breakpoint.hitCondition = wanted.value("hitCondition", "");
        answer.push_back({{"id", breakpoint.id}, {"verified", breakpoint.line > 0}, {"line", breakpoint.line}});
        list.push_back(std::move(breakpoint));
    }
    // An emptied source is removed altogether, because anyBreakpoints only looks at whether the
    // map is empty.
    if (list.empty()) breakpointsBySource.erase(key);
    else breakpointsBySource[key] = std::move(list);
    // The chunk cache points into the lists just replaced or erased, and the cached function
    // answers rest on their lines.
    forgetChunks();
    return answer;
}

bool anyBreakpoints() { return !breakpointsBySource.empty(); }

namespace {

// Whether the function (pushed on L) holds one of its chunk's breakpoint lines.
bool computeHolds(lua_State* L, lua_Debug* ar) {
    if (!lua_getinfo(L, "S", ar) || ar->what[0] == 'C') return false;
    std::vector<Breakpoint>* list = breakpointsOfChunk(ar->source);
    if (!list) return false;
    bool holds = false;
    // The ">" option takes the function off the stack, so a copy is given and the caller keeps its
    // own.
    lua_pushvalue(L, -1);
    lua_getinfo(L, ">L", ar);
    for (const Breakpoint& breakpoint : *list) {
        // The "L" table has the function's own lines with code as keys, so a line outside it, or
        // one without code, gives nil.
        lua_rawgeti(L, -1, breakpoint.line);
        holds = holds || lua_toboolean(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return holds;
}

// Keeps the function on top of L alive while its answer is cached.
void keepFunction(lua_State* L, const void* function) {
    // A full cache is emptied as a whole, since taking out single slots would break the searches
    // that pass over them.
    if (functionsKept >= mostFunctionsKept) forgetFunctions();
    keepingState = L;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &keptFunctions);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &keptFunctions);
    }
    lua_pushvalue(L, -2);
    lua_rawsetp(L, -2, function);
    lua_pop(L, 1);
    ++functionsKept;
}

}  // namespace

bool holdsBreakpoint(lua_State* L, lua_Debug* ar) {
    if (int known = knownHolds(ar); known >= 0) return known == 1;
    lua_getinfo(L, "f", ar);
    const void* function = lua_topointer(L, -1);
    // The address read straight from the activation is compared with the one Lua reports; after
    // one mismatch knownHolds answers -1 and each question comes through here.
    if (addressReadable && runningFunction(ar) != function) addressReadable = false;
    FunctionSlot* slot = knownFunction(function);
    if (!slot->function) {
        bool holds = computeHolds(L, ar);
        keepFunction(L, function);
        // Searched again because keepFunction may have emptied the table, which can change the
        // slot the function belongs in.
        slot = knownFunction(function);
        *slot = {function, holds};
    }
    lua_pop(L, 1);
    return slot->holds;
}

// With several breakpoints on one line the first in the list is given. The pointer holds until the
// source's breakpoints are set again.
Breakpoint* breakpointAt(lua_State* L, lua_Debug* ar) {
    if (!lua_getinfo(L, "Sl", ar)) return nullptr;
    std::vector<Breakpoint>* list = breakpointsOfChunk(ar->source);
    if (!list) return nullptr;
    for (Breakpoint& breakpoint : *list)
        if (breakpoint.line == ar->currentline) return &breakpoint;
    return nullptr;
}

// The hit is counted whatever the rule says. With "%3" the hits 3, 6 and 9 stop; with "5" or "==5"
// only the fifth does.
bool countHit(Breakpoint& breakpoint) {
    int hits = ++breakpoint.hits;
    std::string_view rule = breakpoint.hitCondition;
    while (!rule.empty() && rule.front() == ' ') rule.remove_prefix(1);
    if (rule.empty()) return true;
    std::string_view op;
    // ">=" has to be tried before ">", which would match it as well and leave "=5" to be read as
    // the number.
    for (std::string_view candidate : {">=", "==", ">", "%"})
        if (rule.starts_with(candidate)) {
            op = candidate;
            break;
        }
    // Text without a number gives 0, and the "%" rule checks for that before it divides.
    long count = std::strtol(std::string(rule.substr(op.size())).c_str(), nullptr, 10);
    if (op == ">=") return hits >= count;
    if (op == ">") return hits > count;
    if (op == "%") return count > 0 && hits % count == 0;
    return hits == count;
}

}  // namespace vexo::debugger
