// Frame timing: the millisecond clock, a plain delay and the frame timer
// (frameInterval, nextFrameTick).
#pragma once

#include <cstdint>

namespace vexo::engine {

// Blocks for ms milliseconds. Needs the window. A negative count waits nothing.
void wait(int32_t ms);

// Sets the frame length to 1000 / frames milliseconds (0 counts as 1).
void setframetimer(int32_t frames);

// Milliseconds until the next frame is due; when it is due, re-arms the
// frame timer one frame length from now and returns 0.
int32_t timeleft();

// SDL's tick count as a signed 32-bit value.
int32_t timerticks();

// redraw, then wait out the rest of the frame.
void sync();


// The script was held (by a debugger) for ms milliseconds: the frame due
// moves on by as much, so the held time counts against no frame. A recorded
// or replayed session keeps its timer as the readings make it.
void shiftFrameTimer(uint32_t ms);

// The frame-timer step at tick `now`, without SDL: what timeleft does.
int32_t frameTimeLeft(uint32_t now, uint32_t& dueTick, int32_t interval);

}  // namespace vexo::engine
