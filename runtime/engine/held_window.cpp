/*
 * Drains SDL's event queue during a hold, and takes the held time out of the frame timer
 * afterwards.
 */
#include "engine/held_window.h"

#include <SDL/SDL.h>

#include "engine/input.h"
#include "engine/timing.h"
#include "engine/vexoengine.h"

namespace vexo::engine {

uint32_t beginHold() { return SDL_GetTicks(); }

void tendHeldWindow() {
    if (!windowOpen) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        endOnQuitRequest(event);
        if (event.type == SDL_VIDEOEXPOSE && screenSurface) SDL_UpdateRect(screenSurface, 0, 0, 0, 0);
    }
}

// Unsigned subtraction stays right even if the tick counter wraps during the hold.
void endHold(uint32_t since) { shiftFrameTimer(SDL_GetTicks() - since); }

}  // namespace vexo::engine
