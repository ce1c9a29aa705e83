#pragma once
// Where the runtime's window opens: beside the IDE when the screen has a
// free strip wide enough for a usual game window (SDL takes the place from
// SDL_VIDEO_WINDOW_POS), so it does not cover the editor.

#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>

#include <optional>

// The room a strip beside the IDE needs.
inline constexpr int GameWindowRoom = 640;

// The top-left corner for the game window, right of the IDE's frame or else
// left of it, within the screen's available area; none when neither strip
// is GameWindowRoom wide.
std::optional<QPoint> GameWindowPlace(const QRect& ideFrame, const QRect& available);

// SDL_VIDEO_WINDOW_POS=x,y for that place, unless the IDE's own environment
// already sets it or there is no place.
void AddGameWindowPlace(QProcessEnvironment& environment, const QRect& ideFrame, const QRect& available);
void AddGameWindowPlace(QProcessEnvironment& environment, std::optional<QPoint> place);
