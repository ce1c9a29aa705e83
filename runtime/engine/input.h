// Keyboard, mouse and joystick. These are the only operations that take
// events out of SDL's queue, so a window close request is acted on here.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <string>

namespace vexo::engine {

// Non-blocking key poll: takes every pending event (5 ms delay first) and
// returns the key symbol of the last key-down, 0 when there was none.
// A close request closes the window and ends the process (status 0).
int32_t getkey();

// Blocking key wait: the next key-down's symbol modulo 256 as one byte.
// A close request closes the window and ends the process (status 0).
std::string inkey();

// Whether the key is down in SDL's key-state table (as of the last event
// pumping). False for codes outside the table, and while no window is open.
bool keystate(int32_t keycode);

// Closes the window and ends the process with status 0 when the event is a
// close request; returns otherwise. For loops that poll events themselves.
void endOnQuitRequest(const SDL_Event& event);

int32_t mousex();
int32_t mousey();
int32_t mouseb();
bool mousezone(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void mousehide();
void mouseshow();
void grabmouse();
void releasemouse();
void warpmouse(int32_t mx, int32_t my);

bool joystickplugged();
int32_t getjoyx();
int32_t getjoyy();
int32_t getjoybutton(int32_t button);
int32_t numberjoybuttons();

// The window's share of opening and closing: the first joystick, if one is
// plugged, is opened with the window and closed with it.
void openJoystick();
void releaseJoystick();

}  // namespace vexo::engine
