#include "debugger/references.h"

#include <stdexcept>
#include <vector>

#include "debugger/frames.h"

namespace vexo::debugger {

namespace {

// Reference n is references[n - 1]; a table's value is kept at key n of
// the table the registry holds under referenceTables.
std::vector<Reference> references;
char referenceTables;

// Pushes the table of kept values, made on first use.
void pushKeptTables(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &referenceTables);
    if (!lua_isnil(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &referenceTables);
}

}  // namespace

int newReference(Scope scope, int frameId) {
    references.push_back({scope, frameId});
    return static_cast<int>(references.size());
}

int keepTable(lua_State* L, int index) {
    index = lua_absindex(L, index);
    int id = newReference(Scope::table, 0);
    pushKeptTables(L);
    lua_pushvalue(L, index);
    lua_rawseti(L, -2, id);
    lua_pop(L, 1);
    return id;
}

const Reference& referenceOf(const Json& arguments) {
    int id = arguments.value("variablesReference", 0);
    if (id < 1 || id > static_cast<int>(references.size())) throw std::runtime_error("no such variable reference");
    return references[static_cast<std::size_t>(id - 1)];
}

void pushKeptTable(lua_State* L, int id) {
    pushKeptTables(L);
    lua_rawgeti(L, -1, id);
    lua_remove(L, -2);
}

void forgetReferences() {
    references.clear();
    if (lua_State* L = heldThread()) {
        lua_pushnil(L);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &referenceTables);
    }
}

}  // namespace vexo::debugger
