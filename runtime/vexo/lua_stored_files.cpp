#include "vexo/lua_stored_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "host/stored_files.h"

namespace vexo {

namespace {

// The name at index when it is a stored file's.
std::optional<std::string> storedName(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING) return std::nullopt;
    std::size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    std::string name(text, length);
    if (!host::isStored(name)) return std::nullopt;
    return name;
}

// Calls the replaced function (upvalue 1) with the arguments as given.
int callReplaced(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Loads a stored chunk as luaL_loadfilex loads one from the disk: a first
// line starting with '#' is skipped (its line feed kept), and the chunk is
// named "@" and the file name.
int loadStored(lua_State* L, const std::string& name, const char* mode) {
    std::string bytes = *host::storedBytes(name);
    std::string_view chunk = bytes;
    if (chunk.substr(0, 3) == "\xEF\xBB\xBF") chunk.remove_prefix(3);
    if (!chunk.empty() && chunk.front() == '#') {
        std::size_t end = chunk.find('\n');
        chunk.remove_prefix(end == std::string_view::npos ? chunk.size() : end);
    }
    return luaL_loadbufferx(L, chunk.data(), chunk.size(), ("@" + name).c_str(), mode);
}

int closeStoredStream(lua_State* L) {
    auto* stream = static_cast<luaL_Stream*>(luaL_checkudata(L, 1, LUA_FILEHANDLE));
    return luaL_fileresult(L, std::fclose(stream->f) == 0, nullptr);
}

// Pushes a Lua file handle reading the stored file, or what io.open
// returns on a failure.
int pushStoredStream(lua_State* L, const std::string& name, const char* mode) {
    auto* stream = static_cast<luaL_Stream*>(lua_newuserdata(L, sizeof(luaL_Stream)));
    stream->closef = nullptr;
    luaL_setmetatable(L, LUA_FILEHANDLE);
    int fd = host::openStored(name);
    stream->f = fd < 0 ? nullptr : fdopen(fd, mode);
    if (!stream->f) {
        if (fd >= 0) close(fd);
        return luaL_fileresult(L, 0, name.c_str());
    }
    stream->closef = closeStoredStream;
    return 1;
}

int storedOpen(lua_State* L) {
    const char* mode = luaL_optstring(L, 2, "r");
    bool reading = std::strcmp(mode, "r") == 0 || std::strcmp(mode, "rb") == 0;
    std::optional<std::string> name = reading ? storedName(L, 1) : std::nullopt;
    if (!name) return callReplaced(L);
    return pushStoredStream(L, *name, mode);
}

// The iterator of io.lines on a stored file (upvalues: the file, the number
// of formats, the formats): file:read with the formats; at the end of the
// file it closes the file, as Lua's own does.
int readStoredLines(lua_State* L) {
    lua_settop(L, 0);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_getfield(L, 1, "read");
    lua_pushvalue(L, 1);
    int formats = static_cast<int>(lua_tointeger(L, lua_upvalueindex(2)));
    for (int i = 0; i < formats; ++i) lua_pushvalue(L, lua_upvalueindex(3 + i));
    lua_call(L, formats + 1, LUA_MULTRET);
    int results = lua_gettop(L) - 1;
    if (results > 0 && !lua_isnil(L, 2)) return results;
    lua_getfield(L, 1, "close");
    lua_pushvalue(L, 1);
    lua_call(L, 1, 0);
    return 0;
}

int storedLines(lua_State* L) {
    std::optional<std::string> name = storedName(L, 1);
    if (!name) return callReplaced(L);
    int formats = lua_gettop(L) - 1;
    luaL_argcheck(L, formats <= LUA_MINSTACK - 3, LUA_MINSTACK - 1, "too many arguments");
    if (pushStoredStream(L, *name, "r") != 1) return luaL_error(L, "%s", lua_tostring(L, -2));
    lua_replace(L, 1);
    lua_pushinteger(L, formats);
    lua_insert(L, 2);
    lua_pushcclosure(L, readStoredLines, formats + 2);
    return 1;
}

int storedLoadfile(lua_State* L) {
    std::optional<std::string> name = storedName(L, 1);
    if (!name) return callReplaced(L);
    const char* mode = luaL_optstring(L, 2, nullptr);
    bool env = !lua_isnone(L, 3);
    if (loadStored(L, *name, mode) != LUA_OK) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    if (env) {
        lua_pushvalue(L, 3);
        lua_setupvalue(L, -2, 1);
    }
    return 1;
}

int dofileResults(lua_State* L) { return lua_gettop(L) - 1; }

int storedDofile(lua_State* L) {
    std::optional<std::string> name = storedName(L, 1);
    if (!name) return callReplaced(L);
    lua_settop(L, 1);
    if (loadStored(L, *name, nullptr) != LUA_OK) return lua_error(L);
    lua_callk(L, 0, LUA_MULTRET, 0, dofileResults);
    return dofileResults(L);
}

// package.searchers entry: the templates of package.path (upvalue 1 is the
// package table) tried against the stored files.
int searchStored(lua_State* L) {
    const char* module = luaL_checkstring(L, 1);
    lua_getfield(L, lua_upvalueindex(1), "path");
    const char* path = lua_tostring(L, -1);
    if (!path) return luaL_error(L, "'package.path' must be a string");
    std::string file = luaL_gsub(L, module, ".", "/");
    std::string tried;
    std::string_view templates = path;
    while (!templates.empty()) {
        std::size_t end = templates.find(';');
        std::string pattern(templates.substr(0, end));
        templates.remove_prefix(end == std::string_view::npos ? templates.size() : end + 1);
        if (pattern.empty()) continue;
        std::string candidate = luaL_gsub(L, pattern.c_str(), "?", file.c_str());
        lua_pop(L, 1);
        if (!host::isStored(candidate)) {
            tried += "\n\tno stored file '" + candidate + "'";
            continue;
        }
        if (loadStored(L, candidate, nullptr) != LUA_OK)
            return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", module, candidate.c_str(), lua_tostring(L, -1));
        lua_pushstring(L, candidate.c_str());
        return 2;
    }
    lua_pushstring(L, tried.c_str());
    return 1;
}

void replace(lua_State* L, int table, const char* name, lua_CFunction function) {
    lua_getfield(L, table, name);
    lua_pushcclosure(L, function, 1);
    lua_setfield(L, table, name);
}

}  // namespace

void routeLuaFileReads(lua_State* L) {
    lua_pushglobaltable(L);
    int globals = lua_gettop(L);
    replace(L, globals, "loadfile", storedLoadfile);
    replace(L, globals, "dofile", storedDofile);
    lua_getfield(L, globals, "io");
    replace(L, lua_gettop(L), "open", storedOpen);
    replace(L, lua_gettop(L), "lines", storedLines);
    lua_pop(L, 1);

    // After package.preload's searcher, before the one for Lua files.
    lua_getfield(L, globals, "package");
    int package = lua_gettop(L);
    lua_getfield(L, package, "searchers");
    int searchers = lua_gettop(L);
    for (int i = static_cast<int>(lua_rawlen(L, searchers)); i >= 2; --i) {
        lua_rawgeti(L, searchers, i);
        lua_rawseti(L, searchers, i + 1);
    }
    lua_pushvalue(L, package);
    lua_pushcclosure(L, searchStored, 1);
    lua_rawseti(L, searchers, 2);
    lua_settop(L, globals - 1);
}

}  // namespace vexo
