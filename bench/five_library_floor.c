/* The start-up floor of the runtime: a C program that maps the five
 * libraries vexo needs (Lua, SDL, SDL_gfx, SDL_mixer, SDL_image), or Lua
 * alone when built with LUA_ONLY, and runs an empty Lua chunk as
 * `vexo empty.lua` does. */
#include <lauxlib.h>
#include <lualib.h>
#ifndef LUA_ONLY
#include <SDL/SDL.h>
#include <SDL/SDL_gfxPrimitives.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#endif

int main(void) {
#ifndef LUA_ONLY
    /* One call into each library, so the linker keeps every one. */
    if (!SDL_Linked_Version() || !IMG_Linked_Version() || !Mix_Linked_Version()) return 1;
    gfxPrimitivesSetFont(0, 0, 0);
#endif
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    int status = luaL_loadstring(L, "") || lua_pcall(L, 0, 0, 0);
    lua_close(L);
    return status;
}
