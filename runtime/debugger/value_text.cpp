/*
 * Turns Lua values, types and table keys into the text a debugger displays. valueText picks a form
 * by the value's Lua type, and keyText builds on it for keys that are not strings. Names of C
 * functions come from a map that rememberLibraryNames fills by walking the globals, so it has to
 * run before the script changes them. The helpers leave the Lua stack as they found it and work on
 * copies where a Lua call would alter the value.
 */
#include "debugger/value_text.h"

#include <cctype>
#include <cstdio>
#include <unordered_map>

#include "debugger/chunk_sources.h"
#include "engine/handle_description.h"

namespace vexo::debugger {

namespace {

// Keyed by the function's address as lua_topointer gives it.
std::unordered_map<const void*, std::string> libraryNames;
constexpr std::size_t longestShownString = 4096;

std::string quoted(const char* text, std::size_t length) {
    std::string shown = "\"";
    for (std::size_t i = 0; i < length && i < longestShownString; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': shown += "\\\""; break;
        case '\\': shown += "\\\\"; break;
        case '\n': shown += "\\n"; break;
        case '\r': shown += "\\r"; break;
        case '\t': shown += "\\t"; break;
        default:
            // Other control bytes become Lua decimal escapes: byte 0 shows as \0 and byte 127 as
            // \127. Bytes from 128 up pass through unchanged, so UTF-8 text stays readable.
            if (c < 0x20 || c == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\%d", c);
                shown += escape;
            } else {
                shown += static_cast<char>(c);
            }
        }
    }
    // The dots stand outside the closing quote, so a string cut at 4096 bytes differs from one
    // that itself ends in dots.
    shown += length > longestShownString ? "\"..." : "\"";
    return shown;
}

bool isName(const char* text, std::size_t length) {
    if (length == 0 || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (!std::isalnum(static_cast<unsigned char>(text[i])) && text[i] != '_') return false;
    return true;
}

std::string tableText(lua_State* L, int index) {
    // lua_next keeps a key on the stack, which would shift a relative index.
    index = lua_absindex(L, index);
    std::size_t entries = 0;
    lua_pushnil(L);
    // Counts by walking, so holes and keys of other types are counted right: {1, 2, x = 3} gives 3
    // entries.
    while (lua_next(L, index)) {
        ++entries;
        lua_pop(L, 1);
    }
    if (entries == 0) return "table (empty)";
    return "table (" + std::to_string(entries) + (entries == 1 ? " entry)" : " entries)");
}

std::string functionText(lua_State* L, int index) {
    std::string name = libraryNameOf(L, index);
    if (!name.empty()) return "function " + name;
    lua_Debug ar;
    lua_pushvalue(L, index);
    // The ">" takes the function from the stack top and pops it, so the copy pushed above needs no
    // pop.
    lua_getinfo(L, ">S", &ar);
    if (ar.what[0] == 'C') return "function (C)";
    ChunkFile file = fileOfChunk(ar.source);
    std::string where = file.name.empty() ? std::string(ar.short_src) : file.name;
    return "function " + where + ":" + std::to_string(ar.linedefined);
}

std::string numberText(lua_State* L, int index) {
    // lua_tostring turns a number into a string in place. Working on a copy keeps the script's
    // value a number, and keeps a key usable by a lua_next in progress.
    lua_pushvalue(L, index);
    std::string text = lua_tostring(L, -1);
    lua_pop(L, 1);
    return text;
}

}  // namespace

void rememberLibraryNames(lua_State* L) {
    libraryNames.clear();
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        // Names are read from string keys alone, because lua_tostring on a number key would change
        // it and confuse lua_next.
        if (lua_type(L, -2) == LUA_TSTRING) {
            std::string name = lua_tostring(L, -2);
            if (lua_iscfunction(L, -1)) libraryNames.emplace(lua_topointer(L, -1), name);
            // _G holds the globals themselves, so walking it could name print "_G.print". emplace
            // keeps the first name found for a function.
            if (lua_istable(L, -1) && name != "_G" && name != "package") {
                lua_pushnil(L);
                while (lua_next(L, -2)) {
                    if (lua_type(L, -2) == LUA_TSTRING && lua_iscfunction(L, -1))
                        libraryNames.emplace(lua_topointer(L, -1), name + "." + lua_tostring(L, -2));
                    lua_pop(L, 1);
                }
            }
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

std::string libraryNameOf(lua_State* L, int index) {
    if (!lua_iscfunction(L, index)) return {};
    auto found = libraryNames.find(lua_topointer(L, index));
    return found == libraryNames.end() ? std::string() : found->second;
}

std::string valueText(lua_State* L, int index) {
    switch (lua_type(L, index)) {
    case LUA_TNIL: return "nil";
    case LUA_TBOOLEAN: return lua_toboolean(L, index) ? "true" : "false";
    case LUA_TNUMBER: return numberText(L, index);
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return quoted(text, length);
    }
    case LUA_TTABLE: return tableText(L, index);
    case LUA_TFUNCTION: return functionText(L, index);
    case LUA_TLIGHTUSERDATA: {
        void* handle = lua_touserdata(L, index);
        if (!handle) return "null handle";
        std::string described = engine::describeHandle(handle);
        if (!described.empty()) return described;
        char text[32];
        std::snprintf(text, sizeof text, "userdata %p", handle);
        return text;
    }
    case LUA_TTHREAD: return "thread";
    default: {
        char text[48];
        std::snprintf(text, sizeof text, "%s %p", luaL_typename(L, index), lua_topointer(L, index));
        return text;
    }
    }
}

std::string typeText(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TLIGHTUSERDATA) {
        std::string described = engine::describeHandle(lua_touserdata(L, index));
        // The kind is the text before the first space; without a space, find gives npos and substr
        // returns the whole text.
        if (!described.empty()) return described.substr(0, described.find(' '));
        return "handle";
    }
    return luaL_typename(L, index);
}

std::string keyText(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        if (isName(text, length)) return std::string(text, length);
        return "[" + quoted(text, length) + "]";
    }
    // A number key 1 becomes [1] and a true key [true], while the string "1" becomes ["1"], so the
    // two stay apart.
    return "[" + valueText(L, index) + "]";
}

}  // namespace vexo::debugger
