// The one table of script functions. Each row binds a global name to the
// engine or host operation of the same name through the generic adapter;
// the usage text is the one printed on a wrong argument count.
#include "vexo/registry.h"

#include <lua.hpp>

#include "engine/window.h"
#include "vexo/host_adapter.h"

namespace vexo {

namespace {

using namespace engine;

const luaL_Reg scriptFunctions[] = {
    // Text, number and clock functions.

    // File, directory and shell functions.

    // Window and screen.
    {"openwindow", hostFunction<openwindow, "Usage: openwindow (x,y,w,caption)">},
    {"screen", hostFunction<openwindow, "Usage: openwindow (x,y,w,caption)">},
    {"colour", hostFunction<colour, "Usage: colour (r,g,b)">},
    {"color", hostFunction<colour, "Usage: colour (r,g,b)">},
    {"redraw", hostFunction<redraw>},
    {"clearscreen", hostFunction<clearscreen>},
    {"cls", hostFunction<clearscreen>},
    {"closewindow", hostFunction<closewindow>},
    {"backcolour", hostFunction<backcolour, "Usage: backcolour (r,g,b)">},
    {"backcolor", hostFunction<backcolour, "Usage: backcolour (r,g,b)">},
    {"togglefullscreen", hostFunction<togglefullscreen>},
    {"ostype", hostFunction<ostype>},
    {"setcaption", hostFunction<setcaption, "Usage: setcaption (caption)">},
    {"resizewindow", hostFunction<resizewindow, "Usage: resizewindow (x,y)">},
    {"alphachannel", hostFunction<alphachannel, "Usage: alphachannel (alpha value)">},
    {"screenwidth", hostFunction<screenwidth>},
    {"screenheight", hostFunction<screenheight>},

    // Frame timing.

    // Drawing primitives.

    // Images and drawing targets.

    // Image transforms.

    // Pixel queries and collision tests.

    // Keyboard, mouse and joystick.

    // Sound and music.

    // Text output and line input.

    // Bitmap fonts and tilesets.

    // Mono fonts.

    // Sprite animation.

    // Particle system.

    {nullptr, nullptr},
};

}  // namespace

void registerScriptFunctions(lua_State* L) {
    for (const luaL_Reg* f = scriptFunctions; f->name; ++f) {
        lua_pushcclosure(L, f->func, 0);
        lua_setglobal(L, f->name);
    }
}

}  // namespace vexo
