// The window while a debugger holds the script: it keeps its picture, is
// repainted when uncovered and a close request still ends the game. The
// events taken here are no input of the script's: they are neither handed
// to it nor recorded.
#pragma once

#include <cstdint>

namespace vexo::engine {

// The moment a hold begins, on the clock endHold measures with.
uint32_t beginHold();

// Repaints the window when it was uncovered; a close request ends the
// program as one during getkey does. Does nothing without a window.
void tendHeldWindow();

// The hold that began at `since` is over: the frame timer moves on by the
// time held, so the next sync does not count it.
void endHold(uint32_t since);

}  // namespace vexo::engine
