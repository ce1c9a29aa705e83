// The engine's share of the outside world: SDL's tick count and delay, its
// event queue, the mouse, the key table and the first joystick. No other
// engine module asks SDL or the clock for any of these; the host's share
// (random seed, wall clock) is host/input_source.h. Every reading is
// recorded or replayed through host/session.h.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

namespace vexo::engine::source {

// Milliseconds since SDL started, as the script sees them.
uint32_t ticks();

// The tick count a captured frame is timed by: SDL's in a live run, the time
// the replay has reached in a replay. Never recorded.
uint32_t captureTicks();

// As a resume goes live: the tick count goes on from the replayed time.
void continueClock();

// Blocks for ms milliseconds (a replay goes on at once).
void delay(uint32_t ms);

// Lets SDL take in what the window system has sent (key table, mouse,
// queue). A replay has no world to take in: it does nothing.
void pumpEvents();

// Takes the next event from SDL's queue; false when it is empty.
bool pollEvent(SDL_Event& event);

// Whether a close request (SDL_QUIT: the window's close button, Ctrl-C,
// SIGTERM) waits in SDL's queue, which it leaves there; false before the
// window system is started. Read live even in a replay, and never recorded:
// it only cuts short a wait that no reading depends on.
bool closeRequested();

struct MouseReading {
    int32_t x = 0, y = 0, buttons = 0;
};

// Pumps SDL's events, then reads the pointer (in game pixels) and its buttons.
MouseReading mouse();

// Whether the key is down in SDL's key table; keycode is inside the table.
bool keyDown(int32_t keycode);

// Opens the first joystick when one is plugged; true when one is open.
bool openJoystick();
void closeJoystick();
// Readings of the open joystick (see openJoystick).
int32_t joystickAxis(int32_t axis);
int32_t joystickButton(int32_t button);
int32_t joystickButtons();

}  // namespace vexo::engine::source
