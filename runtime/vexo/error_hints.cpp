/*
 * Looks for a similar name when a script fails on a nil one, and keeps the suggestion for whoever
 * reports the error. noteErrorHint runs as the message handler, takes the name from the message
 * and starts findHint under its own protected call. The result is kept in one string for the
 * process, replaced at each error.
 */
#include "vexo/error_hints.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "vexo/name_hints.h"

namespace vexo {

namespace {

std::string errorHint;

// The names in scope where the error was raised (its locals and upvalues),
// then the globals: the candidates for the misspelt one.
int findHint(lua_State* L) {
    std::string name = lua_tostring(L, 1);
    std::vector<std::string> candidates;
    lua_Debug frame;
    // Level 0 is the protected search and level 1 the message handler, so level 2 is the function
    // that raised the error.
    for (int level = 1; lua_getstack(L, level, &frame) && level <= 2; ++level) {
        for (int n = 1; const char* local = lua_getlocal(L, &frame, n); ++n) {
            lua_pop(L, 1);
            // Lua gives its internal slots names in parentheses, such as "(temporary)", which no
            // script can write.
            if (*local != '(') candidates.emplace_back(local);
        }
        if (lua_getinfo(L, "f", &frame)) {
            for (int n = 1; const char* upvalue = lua_getupvalue(L, -1, n); ++n) {
                lua_pop(L, 1);
                candidates.emplace_back(upvalue);
            }
            lua_pop(L, 1);
        }
    }
    std::vector<std::string> globals;
    lua_pushglobaltable(L);
    // The type is checked first because lua_tostring turns a number key into a string in place,
    // which would confuse lua_next.
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1))
        if (lua_type(L, -2) == LUA_TSTRING) globals.emplace_back(lua_tostring(L, -2));
    lua_pop(L, 1);
    // Table traversal has no fixed order; sorting gives the search the same candidate order on
    // each run.
    std::sort(globals.begin(), globals.end());
    candidates.insert(candidates.end(), globals.begin(), globals.end());
    std::string nearest = nearestName(name, candidates);
    if (!nearest.empty()) errorHint = "did you mean '" + nearest + "'?";
    return 0;
}

}  // namespace

int noteErrorHint(lua_State* L) {
    // Cleared first, so an error without a suggestion does not show the previous one's.
    errorHint.clear();
    const char* message = lua_tostring(L, 1);
    std::optional<std::string> name = message ? nilNameOf(message) : std::nullopt;
    if (name && lua_checkstack(L, 4)) {
        // The search runs protected: a failure there leaves the error as it was.
        lua_pushcfunction(L, [](lua_State* S) {
            try {
                return findHint(S);
            } catch (...) {
                return 0;
            }
        });
        lua_pushstring(L, name->c_str());
        if (lua_pcall(L, 1, 0, 0) != LUA_OK) lua_pop(L, 1);
    }
    // Only the original error value is left and returned, so the caller gets it unchanged.
    lua_settop(L, 1);
    return 1;
}

const std::string& lastErrorHint() { return errorHint; }

}  // namespace vexo
