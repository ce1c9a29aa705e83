// The part of the desktop a window may cover, for VEXO_SCALE=auto.
#pragma once

namespace vexo::engine {

struct AreaSize {
    int width = 0, height = 0;  // 0: unknown
};

// SDL's desktop size; valid only between SDL_Init and the first video mode.
AreaSize desktopSize();

// The desktop less the window manager's panels (_NET_WORKAREA on X11), less
// room for a window's frame; the desktop itself when the window system
// tells no work area.
AreaSize windowRoom(AreaSize desktop);

}  // namespace vexo::engine
