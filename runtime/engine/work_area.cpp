/*
 * Works out how large a window may be. desktopSize takes SDL's figure; windowRoom narrows it to
 * the root window's work area, checks that against the desktop and takes off the frame. The work
 * area is read over a separate X connection, opened and closed within the one call. Wherever that
 * reading fails, a zero AreaSize comes back and windowRoom falls back on the desktop size.
 */
#include "engine/work_area.h"

#include <SDL/SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>

#include "host/shared_library.h"

namespace vexo::engine {

namespace {

// Room left around a window for its title bar and borders.
constexpr int frameWidth = 16;
constexpr int frameHeight = 48;

// The few Xlib calls the work area needs, opened by soname: SDL loads
// libX11 itself on X11, so the runtime links nothing new.
struct XlibCalls {
    Display* (*openDisplay)(const char*);
    int (*closeDisplay)(Display*);
    Window (*defaultRootWindow)(Display*);
    Atom (*internAtom)(Display*, const char*, Bool);
    int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**);
    int (*free)(void*);
};

const XlibCalls* xlib() {
    return host::loadOnce<XlibCalls>(VEXO_X11_SONAME, [](const host::SharedLibrary& library, XlibCalls& calls) {
        return host::allFound({library.find("XOpenDisplay", calls.openDisplay), library.find("XCloseDisplay", calls.closeDisplay),
                         library.find("XDefaultRootWindow", calls.defaultRootWindow),
                         library.find("XInternAtom", calls.internAtom),
                         library.find("XGetWindowProperty", calls.getWindowProperty), library.find("XFree", calls.free)});
    });
}

bool onX11() {
    char name[16];
    return SDL_VideoDriverName(name, sizeof name) && std::strcmp(name, "x11") == 0;
}

// The first desktop's work area, from the root window's _NET_WORKAREA.
AreaSize netWorkArea() {
    // Xlib is opened only when SDL itself draws through X11.
    const XlibCalls* x = onX11() ? xlib() : nullptr;
    if (!x) return {};
    Display* display = x->openDisplay(nullptr);
    if (!display) return {};
    AreaSize area;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // True asks only for an atom that already exists, so a display where nothing has defined it
    // gives None.
    Atom workArea = x->internAtom(display, "_NET_WORKAREA", True);
    // Offset 0 and length 4 count 32-bit items: the first x, y, width and height. Success alone is
    // not enough, since a property of another type also returns it, without values.
    if (workArea != None &&
        x->getWindowProperty(display, x->defaultRootWindow(display), workArea, 0, 4, False, XA_CARDINAL, &type, &format,
                             &count, &after, &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && count >= 4) {
        const long* values = reinterpret_cast<const long*>(data);  // format 32 comes as longs
        area = {static_cast<int>(values[2]), static_cast<int>(values[3])};
    }
    if (data) x->free(data);
    x->closeDisplay(display);
    return area;
}

}  // namespace

AreaSize desktopSize() {
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    return info ? AreaSize{info->current_w, info->current_h} : AreaSize{};
}

AreaSize windowRoom(AreaSize desktop) {
    AreaSize area = netWorkArea();
    // With a 1920x1080 desktop, a work area 3840 wide is dropped whole for the desktop's size,
    // while 1920x1053 is kept and gives 1904x1005 below.
    if (area.width <= 0 || area.height <= 0 || (desktop.width > 0 && area.width > desktop.width)) area = desktop;
    if (desktop.width > 0 && area.height > desktop.height) area.height = desktop.height;
    if (area.width <= 0 || area.height <= 0) return {};
    return {std::max(0, area.width - frameWidth), std::max(0, area.height - frameHeight)};
}

}  // namespace vexo::engine
