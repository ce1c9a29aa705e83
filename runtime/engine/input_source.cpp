/*
 * Puts a record and replay layer between SDL and the engine. Most functions hand session::reading
 * an entry kind, a key or axis number where there is one, a lambda that asks SDL, one that packs
 * the answer into entry values and one that unpacks such an entry, so packing and unpacking must
 * agree on the order of the values. Time is carried across as well: replayedTime follows replayed
 * ticks and delays, and continueClock turns it into the offset of later live ticks.
 */
#include "engine/input_source.h"

#include "engine/event_values.h"
#include "engine/scaled_screen.h"
#include "host/end_signals.h"
#include "host/session.h"

namespace vexo::engine::source {

namespace {

using host::EntryKind;
using host::EntryValues;
namespace session = host::session;

SDL_Joystick* joystick = nullptr;

// In a replay, the time as the script knows it: the last tick count handed
// out, moved on by every delay since.
uint32_t replayedTime = 0;

// Live after a resume: what SDL's count lags behind the time the replay had
// reached, so the script's clock goes on from there.
uint32_t liveTickOffset = 0;

uint32_t liveTicks() { return SDL_GetTicks() + liveTickOffset; }

// The reading of an entry whose first value names what was read (a key, an axis).
int32_t secondValue(const EntryValues& v) { return static_cast<int32_t>(v[1]); }
bool secondValueSet(const EntryValues& v) { return v[1] != 0; }

}  // namespace

uint32_t ticks() {
    return session::reading(
        EntryKind::ticks, {}, liveTicks, [](uint32_t now) { return EntryValues{now}; },
        [](const EntryValues& v) { return replayedTime = static_cast<uint32_t>(v[0]); });
}

// Bypasses session::reading, so timing a captured frame neither adds an entry to a recording nor
// uses one up in a replay.
uint32_t captureTicks() { return session::replaying() ? replayedTime : liveTicks(); }

void continueClock() {
    uint32_t now = SDL_GetTicks();
    // With 12000 ms replayed and SDL's count at 3000, the offset is 9000 and live ticks go on from
    // 12000. A count already past the replayed time needs no offset, and the test keeps the
    // unsigned subtraction from wrapping.
    liveTickOffset = replayedTime > now ? replayedTime - now : 0;
}

void delay(uint32_t ms) {
    if (session::replaying() && session::replay(EntryKind::delay, ms)) {
        // No real waiting: after a replayed tick count of 1000, a delay of 5 makes the time 1005.
        replayedTime += ms;
        return;
    }
    // Reached in a live run and also when session::replay returns false; the entry is recorded
    // before the pause starts.
    session::record({EntryKind::delay, {ms}});
    host::pauseFor(ms);
}

void pumpEvents() {
    if (!session::replaying()) SDL_PumpEvents();
}

bool pollEvent(SDL_Event& event) {
    return session::reading(
        EntryKind::event, {}, [&] { return SDL_PollEvent(&event) != 0; },
        [&](bool taken) {
            EntryValues entry{};  // all 0: the queue was empty
            if (taken) {
                EventValues values = eventValues(event);
                std::copy(values.begin(), values.end(), entry.begin());
            }
            return entry;
        },
        [&](const EntryValues& entry) {
            // The first value doubles as the sign that an event was taken. On an empty queue the
            // caller's event stays as it was.
            if (entry[0] == 0) return false;
            EventValues values;
            std::copy(entry.begin(), entry.end(), values.begin());
            event = eventFromValues(values);
            return true;
        });
}

bool closeRequested() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_QuitRequested(); }

MouseReading mouse() {
    return session::reading(
        EntryKind::mouse, {},
        [] {
            // SDL_GetMouseState only reports what SDL has already taken in, so without pumping
            // first a script that never polls events would see a pointer that stands still.
            pumpEvents();
            int x = 0, y = 0;
            MouseReading reading;
            reading.buttons = SDL_GetMouseState(&x, &y);
            // In game pixels, so a recording replays at any scale.
            reading.x = gameX(x);
            reading.y = gameY(y);
            return reading;
        },
        [](const MouseReading& r) { return EntryValues{r.x, r.y, r.buttons}; },
        [](const EntryValues& v) {
            return MouseReading{static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]), static_cast<int32_t>(v[2])};
        });
}

bool keyDown(int32_t keycode) {
    return session::reading(
        EntryKind::keyState, keycode,
        [keycode] {
            int count = 0;
            const Uint8* keys = SDL_GetKeyState(&count);
            return keycode < count && keys[keycode] == 1;
        },
        [keycode](bool down) { return EntryValues{keycode, down}; }, secondValueSet);
}

bool openJoystick() {
    return session::reading(
        EntryKind::joystick, {},
        [] {
            if (SDL_NumJoysticks() > 0) joystick = SDL_JoystickOpen(0);
            return joystick != nullptr;
        },
        [](bool opened) { return EntryValues{opened}; }, [](const EntryValues& v) { return v[0] != 0; });
}

void closeJoystick() {
    if (joystick) SDL_JoystickClose(joystick);
    joystick = nullptr;
}

int32_t joystickAxis(int32_t axis) {
    // Needs an open joystick in a live run; the callers in input.cpp check their own flag before
    // asking.
    return session::reading(
        EntryKind::joystickAxis, axis, [axis] { return int32_t{SDL_JoystickGetAxis(joystick, axis)}; },
        [axis](int32_t position) { return EntryValues{axis, position}; }, secondValue);
}

int32_t joystickButton(int32_t button) {
    return session::reading(
        EntryKind::joystickButton, button, [button] { return int32_t{SDL_JoystickGetButton(joystick, button)}; },
        [button](int32_t pressed) { return EntryValues{button, pressed}; }, secondValue);
}

int32_t joystickButtons() {
    return session::reading(
        EntryKind::joystickButtons, {}, [] { return int32_t{SDL_JoystickNumButtons(joystick)}; },
        [](int32_t count) { return EntryValues{count}; },
        [](const EntryValues& v) { return static_cast<int32_t>(v[0]); });
}

}  // namespace vexo::engine::source
