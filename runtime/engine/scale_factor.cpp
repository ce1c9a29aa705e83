/*
 * Finds the whole factor at which a game fits an area, and the margins that centre it there.
 */
#include "engine/scale_factor.h"

#include <algorithm>

namespace vexo::engine {

int largestFittingScale(int gameWidth, int gameHeight, int areaWidth, int areaHeight) {
    if (gameWidth <= 0 || gameHeight <= 0) return 1;
    int across = areaWidth / gameWidth, down = areaHeight / gameHeight;
    // A 320x200 game on 1920x1080 gives 6 across and 5 down, so 5; a quotient of 0 becomes 1.
    return std::clamp(std::min(across, down), 1, largestScale);
}

ScreenPlacement centredPlacement(int gameWidth, int gameHeight, int screenWidth, int screenHeight) {
    ScreenPlacement placement;
    placement.factor = largestFittingScale(gameWidth, gameHeight, screenWidth, screenHeight);
    placement.left = std::max(0, (screenWidth - gameWidth * placement.factor) / 2);
    placement.top = std::max(0, (screenHeight - gameHeight * placement.factor) / 2);
    return placement;
}

}  // namespace vexo::engine
