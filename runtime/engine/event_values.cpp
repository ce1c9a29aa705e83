/*
 * Flattens an SDL event into seven integers and builds an event back from them. Slot 0 holds the
 * type, which decides what the other slots mean. The two switches must therefore name the same
 * fields in the same order: a field moved in one alone still compiles but comes back in the wrong
 * place.
 */
#include "engine/event_values.h"

namespace vexo::engine {

// Slots an event has no field for are zero, as the array is filled from a shorter list: a resize
// to 640 by 480 gives the type, 640, 480 and four zeros.
EventValues eventValues(const SDL_Event& e) {
    switch (e.type) {
        case SDL_ACTIVEEVENT: return {e.type, e.active.gain, e.active.state};
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key and mouse motion events use all seven slots, so one more field in either needs a
            // longer EventValues.
            return {e.type, e.key.which, e.key.state, e.key.keysym.scancode, e.key.keysym.sym, e.key.keysym.mod, e.key.keysym.unicode};
        case SDL_MOUSEMOTION: return {e.type, e.motion.which, e.motion.state, e.motion.x, e.motion.y, e.motion.xrel, e.motion.yrel};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return {e.type, e.button.which, e.button.button, e.button.state, e.button.x, e.button.y};
        case SDL_JOYAXISMOTION: return {e.type, e.jaxis.which, e.jaxis.axis, e.jaxis.value};
        case SDL_JOYBALLMOTION: return {e.type, e.jball.which, e.jball.ball, e.jball.xrel, e.jball.yrel};
        case SDL_JOYHATMOTION: return {e.type, e.jhat.which, e.jhat.hat, e.jhat.value};
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: return {e.type, e.jbutton.which, e.jbutton.button, e.jbutton.state};
        case SDL_VIDEORESIZE: return {e.type, e.resize.w, e.resize.h};
        default:
            // User events keep their code but not their two data pointers, which would mean
            // nothing in another run. Types without a case, such as SDL_QUIT, keep the type alone.
            if (e.type >= SDL_USEREVENT && e.type < SDL_NUMEVENTS) return {e.type, e.user.code};
            return {e.type};
    }
}

SDL_Event eventFromValues(const EventValues& v) {
    SDL_Event e{};
    // The type is narrowed before the switch, so a value of 258 is handled as type 2.
    e.type = static_cast<Uint8>(v[0]);
    switch (e.type) {
        case SDL_ACTIVEEVENT:
            e.active.gain = static_cast<Uint8>(v[1]);
            e.active.state = static_cast<Uint8>(v[2]);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.key.which = static_cast<Uint8>(v[1]);
            e.key.state = static_cast<Uint8>(v[2]);
            e.key.keysym.scancode = static_cast<Uint8>(v[3]);
            // The range is tested on the full 64-bit value before the cast, so a huge number can't
            // wrap into a valid key. SDLK_LAST itself is already outside.
            e.key.keysym.sym = v[4] >= 0 && v[4] < SDLK_LAST ? static_cast<SDLKey>(v[4]) : SDLK_UNKNOWN;
            e.key.keysym.mod = static_cast<SDLMod>(v[5] & 0xFFFF);
            e.key.keysym.unicode = static_cast<Uint16>(v[6]);
            break;
        case SDL_MOUSEMOTION:
            e.motion.which = static_cast<Uint8>(v[1]);
            e.motion.state = static_cast<Uint8>(v[2]);
            // Positions are unsigned and wrap upwards, -1 becoming 65535, while the relative
            // motion below is signed and keeps a step of -3 as it is.
            e.motion.x = static_cast<Uint16>(v[3]);
            e.motion.y = static_cast<Uint16>(v[4]);
            e.motion.xrel = static_cast<Sint16>(v[5]);
            e.motion.yrel = static_cast<Sint16>(v[6]);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e.button.which = static_cast<Uint8>(v[1]);
            e.button.button = static_cast<Uint8>(v[2]);
            e.button.state = static_cast<Uint8>(v[3]);
            e.button.x = static_cast<Uint16>(v[4]);
            e.button.y = static_cast<Uint16>(v[5]);
            break;
        case SDL_JOYAXISMOTION:
            e.jaxis.which = static_cast<Uint8>(v[1]);
            e.jaxis.axis = static_cast<Uint8>(v[2]);
            e.jaxis.value = static_cast<Sint16>(v[3]);
            break;
        case SDL_JOYBALLMOTION:
            e.jball.which = static_cast<Uint8>(v[1]);
            e.jball.ball = static_cast<Uint8>(v[2]);
            e.jball.xrel = static_cast<Sint16>(v[3]);
            e.jball.yrel = static_cast<Sint16>(v[4]);
            break;
        case SDL_JOYHATMOTION:
            e.jhat.which = static_cast<Uint8>(v[1]);
            e.jhat.hat = static_cast<Uint8>(v[2]);
            e.jhat.value = static_cast<Uint8>(v[3]);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            e.jbutton.which = static_cast<Uint8>(v[1]);
            e.jbutton.button = static_cast<Uint8>(v[2]);
            e.jbutton.state = static_cast<Uint8>(v[3]);
            break;
        case SDL_VIDEORESIZE:
            e.resize.w = static_cast<int>(v[1]);
            e.resize.h = static_cast<int>(v[2]);
            break;
        default:
            // Uses the same range as eventValues; for other types without a case the values after
            // the type are ignored.
            if (e.type >= SDL_USEREVENT && e.type < SDL_NUMEVENTS) e.user.code = static_cast<int>(v[1]);
            break;
    }
    return e;
}

}  // namespace vexo::engine
