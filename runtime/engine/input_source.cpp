#include "engine/input_source.h"

namespace vexo::engine::source {

namespace {

SDL_Joystick* joystick = nullptr;

}  // namespace

uint32_t ticks() { return SDL_GetTicks(); }

void delay(uint32_t ms) { SDL_Delay(ms); }

bool pollEvent(SDL_Event& event) { return SDL_PollEvent(&event) != 0; }

MouseReading mouse() {
    SDL_PumpEvents();
    int x = 0, y = 0;
    MouseReading reading;
    reading.buttons = SDL_GetMouseState(&x, &y);
    reading.x = x;
    reading.y = y;
    return reading;
}

bool keyDown(int32_t keycode) {
    int count = 0;
    const Uint8* keys = SDL_GetKeyState(&count);
    return keycode < count && keys[keycode] == 1;
}

bool openJoystick() {
    if (SDL_NumJoysticks() > 0) joystick = SDL_JoystickOpen(0);
    return joystick != nullptr;
}

void closeJoystick() {
    if (joystick) SDL_JoystickClose(joystick);
    joystick = nullptr;
}

int32_t joystickAxis(int32_t axis) { return SDL_JoystickGetAxis(joystick, axis); }

int32_t joystickButton(int32_t button) { return SDL_JoystickGetButton(joystick, button); }

int32_t joystickButtons() { return SDL_JoystickNumButtons(joystick); }

}  // namespace vexo::engine::source
