#pragma once
// Where a program's window stands on an X11 screen, found by the process id
// SDL puts on it (_NET_WM_PID). The place is that of the outermost window,
// the window manager's frame where there is one: what SDL_VIDEO_WINDOW_POS
// gives back on the next start.

#include <QPoint>

#include <optional>

// None off X11 (the offscreen platform, Wayland) or when no shown window
// carries the id.
std::optional<QPoint> ProgramWindowPlace(qint64 processId);
