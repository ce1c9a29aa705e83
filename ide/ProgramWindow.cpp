/*
 * Looks through the X11 window tree for the window of a given process and returns its position. It
 * walks the children of the root window, skips those not shown, and searches each of the others a
 * few levels down for the process id property. Each step is a blocking round trip on the
 * connection Qt already has open, and a failed request counts as no match.
 */
#include "ProgramWindow.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Replies from xcb are allocated with malloc and belong to the caller, hence free as the deleter.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> owned(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    // The 1 asks for an existing atom only: if no client has created the name, the result is none,
    // and no window can carry the property.
    auto reply = owned(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool carriesProcess(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom, qint64 processId) {
    auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    // A missing property also yields a reply, with format 0 and no data, so format and length are
    // checked before the value is read as 32 bits.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return false;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == processId;
}

bool shown(xcb_connection_t* connection, xcb_window_t window) {
    auto reply = owned(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    // Viewable means that the window and its ancestors are mapped.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::vector<xcb_window_t> childrenOf(xcb_connection_t* connection, xcb_window_t window) {
    auto reply = owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!reply) return {};
    const xcb_window_t* first = xcb_query_tree_children(reply.get());
    // Copied out, because the list lies inside the reply, which is freed on return.
    return {first, first + xcb_query_tree_children_length(reply.get())};
}

// The window carries the id, or a window inside it does: window managers
// put a client in a frame, some in a wrapper inside the frame too.
bool holdsProcess(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom, qint64 processId, int depth) {
    if (carriesProcess(connection, window, pidAtom, processId)) return true;
    // The caller starts with depth 2: the top window, its children and their children are looked
    // at, nothing below.
    if (depth == 0) return false;
    for (xcb_window_t inner : childrenOf(connection, window))
        if (holdsProcess(connection, inner, pidAtom, processId, depth - 1)) return true;
    return false;
}

}  // namespace

std::optional<QPoint> ProgramWindowPlace(qint64 processId) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || processId <= 0) return std::nullopt;
    // The offscreen platform answers for X11 too, without a connection.
    xcb_connection_t* connection = x11->connection();
    if (!connection || xcb_connection_has_error(connection)) return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t pidAtom = atomNamed(connection, "_NET_WM_PID");
    if (!screen || pidAtom == XCB_ATOM_NONE) return std::nullopt;
    // The server lists children from the bottom of the stack to the top, so of several matching
    // windows the lowest is taken.
    for (xcb_window_t top : childrenOf(connection, screen->root)) {
        if (!shown(connection, top) || !holdsProcess(connection, top, pidAtom, processId, 2)) continue;
        auto geometry = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, top), nullptr));
        // Relative to the parent, which is the root here, so these are screen coordinates. A
        // window that vanished in the meantime gives no geometry, and the search goes on.
        if (geometry) return QPoint(geometry->x, geometry->y);
    }
    return std::nullopt;
}
