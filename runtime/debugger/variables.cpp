/*
 * Answers the debugger's questions about the held script's variables and changes them on request.
 * scopes hands out references for a frame, variables turns a reference into a list, and
 * describedValue gives tables a reference of their own, so nested tables are read one level at a
 * time. setVariable finds its target by the same names that the lists show. The globals remembered
 * by rememberLibraryGlobals must be stored before the script runs, as the Globals list is compared
 * with them. Work happens on the held thread's own stack, which has to be left balanced.
 */
#include "debugger/variables.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "debugger/evaluation.h"
#include "debugger/frames.h"
#include "debugger/references.h"
#include "debugger/value_text.h"

namespace vexo::debugger {

namespace {

// Its address, not its value, is the registry key of the remembered globals, so it cannot clash
// with another key.
char libraryGlobals;

// A table of length 100 is sent without a count; from 101 on, indexedVariables lets the debugger
// ask for pages.
constexpr std::size_t pageThreshold = 100;

Json variable(lua_State* L, const std::string& name, int index, const std::string& evaluateName) {
    Json entry = describedValue(L, index);
    entry["name"] = name;
    if (!evaluateName.empty()) entry["evaluateName"] = evaluateName;
    return entry;
}

// The locals of a frame: one per name, the innermost; varargs as "...".
Json frameLocals(lua_State* L, int frameId) {
    lua_Debug ar;
    if (!frameRecord(frameId, ar)) return Json::array();
    std::vector<std::string> names;
    Json list = Json::array();
    for (int n = 1;; ++n) {
        const char* name = lua_getlocal(L, &ar, n);
        if (!name) break;
        // Lua gives its internal slots names in parentheses, such as "(temporary)"; the script
        // cannot refer to them.
        if (name[0] != '(') {
            auto same = std::find(names.begin(), names.end(), name);
            // names and list run in parallel, so a position in one serves for the other. With
            // locals x, y and an inner x, the outer x is erased from both and the result is y, x.
            if (same != names.end()) list.erase(list.begin() + (same - names.begin())), names.erase(same);
            names.emplace_back(name);
            list.push_back(variable(L, name, -1, name));
        }
        lua_pop(L, 1);
    }
    int varargs = 0;
    // Negative numbers reach the extra arguments: -1 is the first. This pass counts them, so the
    // table below can be made at its size.
    while (lua_getlocal(L, &ar, -(varargs + 1))) {
        lua_pop(L, 1);
        ++varargs;
    }
    if (varargs > 0) {
        lua_createtable(L, varargs, 0);
        for (int n = 1; n <= varargs; ++n) {
            lua_getlocal(L, &ar, -n);
            lua_rawseti(L, -2, n);
        }
        Json entry = variable(L, "...", -1, "");
        // Replaces the table's own text with the count, such as "3 values"; the reference made by
        // describedValue stays, so the arguments can be expanded.
        entry["value"] = std::to_string(varargs) + (varargs == 1 ? " value" : " values");
        list.push_back(std::move(entry));
        lua_pop(L, 1);
    }
    return list;
}

Json frameUpvalues(lua_State* L, int frameId) {
    lua_Debug ar;
    Json list = Json::array();
    if (!frameRecord(frameId, ar)) return list;
    // Pushes the frame's function, which lies at -1 whenever the loop asks for the next upvalue.
    lua_getinfo(L, "f", &ar);
    for (int n = 1;; ++n) {
        const char* name = lua_getupvalue(L, -1, n);
        if (!name) break;
        // Upvalues of C functions have empty names and are skipped, as is _ENV.
        if (name[0] && std::string(name) != "_ENV") list.push_back(variable(L, name, -1, name));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return list;
}

struct Entry {
    int keyKind;  // 0 array index, 1 other number, 2 string, 3 anything else
    double number;
    std::string name;
    int keyIndex, valueIndex;  // on the stack while listing
};

// Numbers compare by value, so [2] comes before [10], which text order would reverse. NaN cannot
// be a table key, so the order is sound for std::sort.
bool entryBefore(const Entry& a, const Entry& b) {
    if (a.keyKind != b.keyKind) return a.keyKind < b.keyKind;
    if (a.keyKind < 2) return a.number < b.number;
    return a.name < b.name;
}

// Lists the table at index (absolute), the globals leaving out the
// library's own. Pages by start and count, or by the "indexed" / "named" filter.
Json tableFields(lua_State* L, int table, bool globals, const Json& arguments, const std::string& parentName) {
    if (!lua_checkstack(L, 8)) return Json::array();
    std::size_t border = lua_rawlen(L, table);
    std::string filter = arguments.value("filter", "");
    lua_newtable(L);  // keeps the listed keys and values alive
    int keep = lua_gettop(L);
    if (globals) lua_rawgetp(L, LUA_REGISTRYINDEX, &libraryGlobals);
    int library = globals ? lua_gettop(L) : 0;
    std::vector<Entry> entries;
    int kept = 0;
    lua_pushnil(L);
    while (lua_next(L, table)) {
        bool leave = false;
        if (library) {
            lua_pushvalue(L, -2);
            lua_rawget(L, library);
            // A global is left out while it still holds the remembered value; once the script
            // replaces print, the new print is listed.
            leave = lua_rawequal(L, -1, -2);
            lua_pop(L, 1);
        }
        Entry entry{3, 0, {}, 0, 0};
        if (lua_type(L, -2) == LUA_TNUMBER) {
            entry.number = lua_tonumber(L, -2);
            // With a border of 3, keys 1 to 3 are array indexes, while 0, 2.5 and 7 are other
            // numbers. The range is tested first so that a huge number does not reach the cast,
            // which could not hold it.
            bool arrayIndex = entry.number >= 1 && entry.number <= static_cast<double>(border) && entry.number == static_cast<long long>(entry.number);
            entry.keyKind = arrayIndex ? 0 : 1;
        } else if (lua_type(L, -2) == LUA_TSTRING) {
            entry.keyKind = 2;
        }
        // "indexed" keeps the array indexes and any other non-empty filter keeps the rest; without
        // a filter both pass.
        bool wanted = !leave && (filter.empty() || (filter == "indexed") == (entry.keyKind == 0));
        if (wanted) {
            entry.name = keyText(L, -2);
            entry.keyIndex = ++kept;
            // The key is copied because lua_next needs the original. Storing the copy and then the
            // value leaves that key on top, as the pop in the other branch does.
            lua_pushvalue(L, -2);
            lua_rawseti(L, keep, kept);
            entry.valueIndex = ++kept;
            lua_rawseti(L, keep, kept);
            entries.push_back(std::move(entry));
        } else {
            lua_pop(L, 1);
        }
    }
    std::sort(entries.begin(), entries.end(), entryBefore);
    std::size_t start = arguments.value("start", 0);
    std::size_t count = arguments.value("count", 0);
    // A count of 0 means up to the end. With 250 entries, start 200 and count 100, end is 250 and
    // the last 50 are listed; a start past the end gives an empty list.
    std::size_t end = count > 0 ? std::min(entries.size(), start + count) : entries.size();
    Json list = Json::array();
    for (std::size_t i = std::min(start, entries.size()); i < end; ++i) {
        const Entry& entry = entries[i];
        lua_rawgeti(L, keep, entry.valueIndex);
        std::string evaluateName;
        if (!parentName.empty()) evaluateName = entry.name[0] == '[' ? parentName + entry.name : parentName + "." + entry.name;
        else if (globals) evaluateName = entry.name;
        list.push_back(variable(L, entry.name, -1, evaluateName));
        lua_pop(L, 1);
    }
    // Drops the keep table and, for globals, the remembered table above it.
    lua_settop(L, keep - 1);
    return list;
}

bool sameName(lua_State* L, int keyIndex, const std::string& name) { return keyText(L, keyIndex) == name; }

}  // namespace

void rememberLibraryGlobals(lua_State* L) {
    lua_newtable(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        // The copied key is moved below the value, so lua_rawset takes both and leaves the
        // original key for lua_next. At that point -5 is the new table.
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, -5);
    }
    lua_pop(L, 1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &libraryGlobals);
}

Json describedValue(lua_State* L, int index) {
    index = lua_absindex(L, index);
    Json entry{{"value", valueText(L, index)}, {"type", typeText(L, index)}, {"variablesReference", 0}};
    if (lua_istable(L, index)) {
        entry["variablesReference"] = keepTable(L, index);
        std::size_t border = lua_rawlen(L, index);
        if (border > pageThreshold) entry["indexedVariables"] = border;
    }
    return entry;
}

Json scopes(const Json& arguments) {
    int frameId = arguments.value("frameId", topFrameId());
    lua_Debug ar;
    // Checked before references are made, so none is handed out for a frame that does not exist.
    if (!frameRecord(frameId, ar)) throw std::runtime_error("no such frame");
    Json list = Json::array();
    list.push_back({{"name", "Locals"}, {"presentationHint", "locals"}, {"variablesReference", newReference(Scope::locals, frameId)}, {"expensive", false}});
    list.push_back({{"name", "Upvalues"}, {"variablesReference", newReference(Scope::upvalues, frameId)}, {"expensive", false}});
    list.push_back({{"name", "Globals"}, {"variablesReference", newReference(Scope::globals, frameId)}, {"expensive", false}});
    return {{"scopes", list}};
}

Json variables(const Json& arguments) {
    lua_State* L = heldThread();
    if (!L || !lua_checkstack(L, 20)) throw std::runtime_error("the script is not stopped");
    const Reference reference = referenceOf(arguments);
    int id = arguments.value("variablesReference", 0);
    Json list;
    switch (reference.scope) {
    case Scope::locals: list = frameLocals(L, reference.frameId); break;
    case Scope::upvalues: list = frameUpvalues(L, reference.frameId); break;
    case Scope::globals:
        lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        list = tableFields(L, lua_gettop(L), true, arguments, "");
        lua_pop(L, 1);
        break;
    case Scope::table:
        pushKeptTable(L, id);
        list = tableFields(L, lua_gettop(L), false, arguments, "");
        lua_pop(L, 1);
        break;
    }
    return {{"variables", list}};
}

// The new value is evaluated first and stays at the index value while the target is searched. Both
// ways out after that cut the stack back to below it.
Json setVariable(const Json& arguments) {
    lua_State* L = heldThread();
    if (!L || !lua_checkstack(L, 20)) throw std::runtime_error("the script is not stopped");
    const Reference reference = referenceOf(arguments);
    int id = arguments.value("variablesReference", 0);
    std::string name = arguments.value("name", "");
    // A reference that carries no frame has its new value evaluated in the top frame.
    int frameId = reference.frameId ? reference.frameId : topFrameId();
    pushEvaluated(L, frameId, arguments.value("value", ""), Evaluation::console);
    int value = lua_gettop(L);
    bool set = false;
    lua_Debug ar;
    if (reference.scope == Scope::locals && frameRecord(frameId, ar)) {
        int found = 0;
        for (int n = 1;; ++n) {
            const char* local = lua_getlocal(L, &ar, n);
            if (!local) break;
            // The search goes on after a match, so the last local of that name wins: the
            // innermost, the one frameLocals shows.
            if (name == local) found = n;
            lua_pop(L, 1);
        }
        if (found) {
            lua_pushvalue(L, value);
            set = lua_setlocal(L, &ar, found) != nullptr;
            if (!set) lua_pop(L, 1);
        }
    } else if (reference.scope == Scope::upvalues && frameRecord(frameId, ar)) {
        lua_getinfo(L, "f", &ar);
        for (int n = 1; !set; ++n) {
            const char* upvalue = lua_getupvalue(L, -1, n);
            if (!upvalue) break;
            lua_pop(L, 1);
            if (name != upvalue) continue;
            lua_pushvalue(L, value);
            // The function is at -2 because the copy of the value lies on top; lua_setupvalue pops
            // that copy.
            set = lua_setupvalue(L, -2, n) != nullptr;
        }
        lua_pop(L, 1);
    } else if (reference.scope == Scope::globals || reference.scope == Scope::table) {
        if (reference.scope == Scope::globals) lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        else pushKeptTable(L, id);
        int table = lua_gettop(L);
        lua_pushnil(L);
        while (lua_next(L, table)) {
            lua_pop(L, 1);
            // Keys are compared as displayed, so "[1]" finds the number 1. Fields not yet in the
            // table are not added.
            if (sameName(L, -1, name)) {
                lua_pushvalue(L, value);
                // The raw write runs no __newindex. It takes the key left by lua_next along with
                // the value, so the walk cannot continue and has to break.
                lua_rawset(L, table);
                set = true;
                break;
            }
        }
        lua_settop(L, table - 1);
    }
    if (!set) {
        lua_settop(L, value - 1);
        throw std::runtime_error("cannot set " + name);
    }
    Json entry = describedValue(L, value);
    lua_settop(L, value - 1);
    return entry;
}

}  // namespace vexo::debugger
