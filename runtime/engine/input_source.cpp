#include "engine/input_source.h"

#include "engine/event_values.h"
#include "host/session.h"

namespace vexo::engine::source {

namespace {

using host::EntryKind;
using host::SessionEntry;
namespace session = host::session;

SDL_Joystick* joystick = nullptr;

// In a replay, the time as the script knows it: the last tick count handed
// out, moved on by every delay since.
uint32_t replayedTime = 0;

int64_t replayed(EntryKind kind) { return session::replay(kind).values[0]; }

}  // namespace

uint32_t ticks() {
    if (session::replaying()) return replayedTime = static_cast<uint32_t>(replayed(EntryKind::ticks));
    uint32_t now = SDL_GetTicks();
    session::record({EntryKind::ticks, {now}});
    return now;
}

uint32_t captureTicks() { return session::replaying() ? replayedTime : SDL_GetTicks(); }

void delay(uint32_t ms) {
    if (session::replaying()) {
        session::replay(EntryKind::delay, ms);
        replayedTime += ms;
        return;
    }
    session::record({EntryKind::delay, {ms}});
    SDL_Delay(ms);
}

void pumpEvents() {
    if (!session::replaying()) SDL_PumpEvents();
}

bool pollEvent(SDL_Event& event) {
    if (session::replaying()) {
        SessionEntry next = session::replay(EntryKind::event);
        if (next.values[0] == 0) return false;
        EventValues values;
        std::copy(next.values.begin(), next.values.end(), values.begin());
        event = eventFromValues(values);
        return true;
    }
    bool taken = SDL_PollEvent(&event) != 0;
    if (session::mode == session::Mode::record) {
        SessionEntry entry{EntryKind::event, {}};
        if (taken) {
            EventValues values = eventValues(event);
            std::copy(values.begin(), values.end(), entry.values.begin());
        }
        session::record(entry);
    }
    return taken;
}

bool closeRequested() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_QuitRequested(); }

MouseReading mouse() {
    MouseReading reading;
    if (session::replaying()) {
        auto v = session::replay(EntryKind::mouse).values;
        reading.x = static_cast<int32_t>(v[0]);
        reading.y = static_cast<int32_t>(v[1]);
        reading.buttons = static_cast<int32_t>(v[2]);
        return reading;
    }
    pumpEvents();
    int x = 0, y = 0;
    reading.buttons = SDL_GetMouseState(&x, &y);
    reading.x = x;
    reading.y = y;
    session::record({EntryKind::mouse, {reading.x, reading.y, reading.buttons}});
    return reading;
}

bool keyDown(int32_t keycode) {
    if (session::replaying()) return session::replay(EntryKind::keyState, keycode).values[1] != 0;
    int count = 0;
    const Uint8* keys = SDL_GetKeyState(&count);
    bool down = keycode < count && keys[keycode] == 1;
    session::record({EntryKind::keyState, {keycode, down}});
    return down;
}

bool openJoystick() {
    if (session::replaying()) return replayed(EntryKind::joystick) != 0;
    if (SDL_NumJoysticks() > 0) joystick = SDL_JoystickOpen(0);
    session::record({EntryKind::joystick, {joystick != nullptr}});
    return joystick != nullptr;
}

void closeJoystick() {
    if (joystick) SDL_JoystickClose(joystick);
    joystick = nullptr;
}

int32_t joystickAxis(int32_t axis) {
    if (session::replaying()) return static_cast<int32_t>(session::replay(EntryKind::joystickAxis, axis).values[1]);
    int32_t position = SDL_JoystickGetAxis(joystick, axis);
    session::record({EntryKind::joystickAxis, {axis, position}});
    return position;
}

int32_t joystickButton(int32_t button) {
    if (session::replaying()) return static_cast<int32_t>(session::replay(EntryKind::joystickButton, button).values[1]);
    int32_t pressed = SDL_JoystickGetButton(joystick, button);
    session::record({EntryKind::joystickButton, {button, pressed}});
    return pressed;
}

int32_t joystickButtons() {
    if (session::replaying()) return static_cast<int32_t>(replayed(EntryKind::joystickButtons));
    int32_t count = SDL_JoystickNumButtons(joystick);
    session::record({EntryKind::joystickButtons, {count}});
    return count;
}

}  // namespace vexo::engine::source
