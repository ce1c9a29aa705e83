#include "debugger/breakpoints.h"

#include <cstdlib>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "debugger/chunk_sources.h"

namespace vexo::debugger {

namespace {

// Breakpoints by source: a comparable path, or "#1" for the bound script's reference.
std::map<std::string, std::vector<Breakpoint>> breakpointsBySource;
int nextBreakpointId = 1;

// Lua keeps one source string per chunk, so its address names the chunk
// while the chunk lives.
std::unordered_map<const char*, std::vector<Breakpoint>*> chunkBreakpoints;

struct FunctionKey {
    const char* source;
    int lineDefined, lastLineDefined, parameters;
    bool operator==(const FunctionKey&) const = default;
};
struct FunctionKeyHash {
    std::size_t operator()(const FunctionKey& key) const {
        return std::hash<const char*>()(key.source) ^ (static_cast<std::size_t>(key.lineDefined) * 0x9E3779B97F4A7C15ull) ^
               static_cast<std::size_t>(key.lastLineDefined) << 20;
    }
};
std::unordered_map<FunctionKey, bool, FunctionKeyHash> functionHolds;

void forgetChunks() {
    chunkBreakpoints.clear();
    functionHolds.clear();
}

std::string sourceKey(const Json& source) {
    int reference = source.value("sourceReference", 0);
    if (reference > 0) return "#" + std::to_string(reference);
    std::string path = comparablePath(source.value("path", ""));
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
    if (list.empty()) breakpointsBySource.erase(key);
    else breakpointsBySource[key] = std::move(list);
    forgetChunks();
    return answer;
}

bool anyBreakpoints() { return !breakpointsBySource.empty(); }

bool holdsBreakpoint(lua_State* L, lua_Debug* ar) {
    if (!lua_getinfo(L, "Su", ar) || ar->what[0] == 'C') return false;
    FunctionKey key{ar->source, ar->linedefined, ar->lastlinedefined, ar->nparams};
    auto known = functionHolds.find(key);
    if (known != functionHolds.end()) return known->second;
    bool holds = false;
    if (std::vector<Breakpoint>* list = breakpointsOfChunk(ar->source)) {
        lua_getinfo(L, "L", ar);
        for (const Breakpoint& breakpoint : *list) {
            lua_rawgeti(L, -1, breakpoint.line);
            holds = holds || lua_toboolean(L, -1);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    functionHolds.emplace(key, holds);
    return holds;
}

Breakpoint* breakpointAt(lua_State* L, lua_Debug* ar) {
    if (!lua_getinfo(L, "Sl", ar)) return nullptr;
    std::vector<Breakpoint>* list = breakpointsOfChunk(ar->source);
    if (!list) return nullptr;
    for (Breakpoint& breakpoint : *list)
        if (breakpoint.line == ar->currentline) return &breakpoint;
    return nullptr;
}

bool countHit(Breakpoint& breakpoint) {
    int hits = ++breakpoint.hits;
    std::string_view rule = breakpoint.hitCondition;
    while (!rule.empty() && rule.front() == ' ') rule.remove_prefix(1);
    if (rule.empty()) return true;
    std::string_view op;
    for (std::string_view candidate : {">=", "==", ">", "%"})
        if (rule.starts_with(candidate)) {
            op = candidate;
            break;
        }
    long count = std::strtol(std::string(rule.substr(op.size())).c_str(), nullptr, 10);
    if (op == ">=") return hits >= count;
    if (op == ">") return hits > count;
    if (op == "%") return count > 0 && hits % count == 0;
    return hits == count;
}

}  // namespace vexo::debugger
