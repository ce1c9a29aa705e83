/*
 * Picks a free strip beside the IDE for the game window and passes its corner on through the
 * environment of the process to be started.
 */
#include "GameWindowPlace.h"

#include <algorithm>

namespace {

constexpr int Gap = 8;

}  // namespace

std::optional<QPoint> GameWindowPlace(const QRect& ideFrame, const QRect& available) {
    const int top = std::max(ideFrame.top(), available.top());
    // QRect::right() is the last pixel inside. With the frame ending at 999 and the screen at
    // 1919, 912 pixels remain and the window starts at x 1008.
    if (available.right() - ideFrame.right() - Gap >= GameWindowRoom) return QPoint(ideFrame.right() + 1 + Gap, top);
    if (ideFrame.left() - available.left() - Gap >= GameWindowRoom) return QPoint(available.left(), top);
    return std::nullopt;
}

void AddGameWindowPlace(QProcessEnvironment& environment, const QRect& ideFrame, const QRect& available) {
    AddGameWindowPlace(environment, GameWindowPlace(ideFrame, available));
}

void AddGameWindowPlace(QProcessEnvironment& environment, std::optional<QPoint> place) {
    // The check reads the IDE's own environment, not the one passed in.
    if (qEnvironmentVariableIsSet("SDL_VIDEO_WINDOW_POS") || !place) return;
    environment.insert(QStringLiteral("SDL_VIDEO_WINDOW_POS"), QStringLiteral("%1,%2").arg(place->x()).arg(place->y()));
}
