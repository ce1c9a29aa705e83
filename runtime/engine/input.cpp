/*
 * Answers the script's keyboard, mouse and joystick questions from the readings in source, so the
 * same calls serve a live run and a replay. getkey and inkey share one event record and pass what
 * they take to endOnQuitRequest, while the mouse position and button calls take a fresh reading
 * each time. The joystick readings depend on openJoystick having found one, and answer 0
 * otherwise.
 */
#include "engine/input.h"

#include "engine/engine_error.h"
#include "engine/input_source.h"
#include "engine/scaled_screen.h"
#include "engine/vexoengine.h"
#include "host/console.h"

namespace vexo::engine {

namespace {

constexpr uint32_t pollDelay = 5;

SDL_Event eventRecord{};
int32_t mouseX = 0, mouseY = 0, mouseButtons = 0;
bool joystick = false;

void readMouse() {
    requireWindow();
    source::MouseReading reading = source::mouse();
    mouseX = reading.x;
    mouseY = reading.y;
    mouseButtons = reading.buttons;
}

}  // namespace

void endOnQuitRequest(const SDL_Event& event) {
    if (event.type != SDL_QUIT) return;
    host::fatalEnd("", host::finishedStatus);
}

void openJoystick() { joystick = source::openJoystick(); }

void releaseJoystick() {
    if (joystick) source::closeJoystick();
    joystick = false;
}

int32_t getkey() {
    requireWindow();
    source::delay(pollDelay);
    int32_t key = 0;
    while (source::pollEvent(eventRecord)) {
        endOnQuitRequest(eventRecord);
        // A later key-down overwrites an earlier one: with A and then B waiting, B is returned and
        // A is dropped.
        if (eventRecord.type == SDL_KEYDOWN) key = eventRecord.key.keysym.sym;
    }
    return key;
}

std::string inkey() {
    requireWindow();
    for (;;) {
        source::delay(pollDelay);
        // Looks at the event taken in the pass before, so a close request polled below is acted on
        // after one more delay.
        endOnQuitRequest(eventRecord);
        if (source::pollEvent(eventRecord) && eventRecord.type == SDL_KEYDOWN) break;
    }
    // Symbols above 255 wrap: SDLK_UP, 273, gives the byte 17.
    return std::string(1, static_cast<char>(eventRecord.key.keysym.sym & 0xFF));
}

// Without a window no key is down; SDL keeps the table of a closed window
// as it was, with the keys held at closewindow still marked down.
bool keystate(int32_t keycode) {
    if (!windowOpen || keycode < 0 || keycode >= SDLK_LAST) return false;
    return source::keyDown(keycode);
}

int32_t mousex() {
    readMouse();
    return mouseX;
}

int32_t mousey() {
    readMouse();
    return mouseY;
}

int32_t mouseb() {
    readMouse();
    return mouseButtons;
}

bool mousezone(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The bounds are inclusive. An x outside them ends the test after one mouse reading; otherwise
    // mousey takes a second one, so the number of readings depends on where the pointer is.
    int32_t x = mousex();
    if (x < x1 || x > x2) return false;
    int32_t y = mousey();
    return y >= y1 && y <= y2;
}

void mousehide() {
    requireWindow();
    SDL_ShowCursor(SDL_DISABLE);
}

void mouseshow() {
    requireWindow();
    SDL_ShowCursor(SDL_ENABLE);
}

void grabmouse() {
    requireWindow();
    SDL_WM_GrabInput(SDL_GRAB_ON);
}

void releasemouse() {
    requireWindow();
    SDL_WM_GrabInput(SDL_GRAB_OFF);
}

void warpmouse(int32_t mx, int32_t my) {
    requireWindow();
    SDL_WarpMouse(windowX(static_cast<Uint16>(mx)), windowY(static_cast<Uint16>(my)));
}

bool joystickplugged() { return joystick; }

int32_t getjoyx() { return joystick ? source::joystickAxis(0) : 0; }

int32_t getjoyy() { return joystick ? source::joystickAxis(1) : 0; }

// SDL checks a button number only against the top of its table.
int32_t getjoybutton(int32_t button) { return joystick && button >= 0 ? source::joystickButton(button) : 0; }

int32_t numberjoybuttons() { return joystick ? source::joystickButtons() : 0; }

}  // namespace vexo::engine
