#include "engine/timing.h"

#include "engine/engine_error.h"
#include "engine/input_source.h"
#include "engine/window.h"
#include "host/session.h"

namespace vexo::engine {

namespace {

// The frame length in milliseconds and the tick the next frame is due at
// (0 before the first timeleft).
int32_t frameInterval = 16;
uint32_t nextFrameTick = 0;

// setframetimer never makes a frame longer than this, so a due tick further
// ahead can only be left over from another tick origin (SDL's count before
// SDL_Init runs from the epoch) or from a negative frame length: such a tick
// counts as due rather than as a wait of days.
constexpr uint32_t longestFrame = 1000;

}  // namespace

int32_t frameTimeLeft(uint32_t now, uint32_t& dueTick, int32_t interval) {
    uint32_t ahead = dueTick - now;
    if (dueTick != 0 && ahead != 0 && ahead <= longestFrame) return static_cast<int32_t>(ahead);
    dueTick = now + static_cast<uint32_t>(interval);
    return 0;
}

void wait(int32_t ms) {
    requireWindow();
    if (ms > 0) source::delay(static_cast<uint32_t>(ms));
}

void setframetimer(int32_t frames) {
    if (frames == 0) frames = 1;
    frameInterval = 1000 / frames;
}

int32_t timeleft() { return frameTimeLeft(source::ticks(), nextFrameTick, frameInterval); }

int32_t timerticks() { return static_cast<int32_t>(source::ticks()); }

void shiftFrameTimer(uint32_t ms) {
    if (nextFrameTick != 0 && host::session::mode == host::session::Mode::live) nextFrameTick += ms;
}

void sync() {
    redraw();
    wait(timeleft());
}

}  // namespace vexo::engine
