// The arithmetic of a scaled window: the largest factor that fits an area,
// the centred full screen, and window pixels to game pixels.
#pragma once

#include "host/scale_setting.h"

namespace vexo::engine {

using host::autoScale;
using host::largestScale;
using host::scaleSettingFrom;

// The largest factor from 1 to 8 at which a game of that size fits the
// area; 1 when none does or the area is unknown (0).
int largestFittingScale(int gameWidth, int gameHeight, int areaWidth, int areaHeight);

// Where the scaled game sits on a screen: its factor and its top-left corner.
struct ScreenPlacement {
    int factor = 1;
    int left = 0, top = 0;
};

// The largest factor that fits the screen, the picture centred on it.
ScreenPlacement centredPlacement(int gameWidth, int gameHeight, int screenWidth, int screenHeight);

// A window position as a game position: divided by the factor, rounded down
// (so the borders of a full screen give positions outside the game).
inline int gamePosition(int windowPosition, int offset, int factor) {
    int shifted = windowPosition - offset;
    return shifted >= 0 ? shifted / factor : -((-shifted + factor - 1) / factor);
}

}  // namespace vexo::engine
