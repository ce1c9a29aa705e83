// An SDL event as the seven numbers a recorded session keeps of it: the type
// and the fields of its kind. Pointers (a window manager's message, a user
// event's data) are not kept.
#pragma once

#include <SDL/SDL.h>

#include <array>
#include <cstdint>

namespace vexo::engine {

using EventValues = std::array<int64_t, 7>;

EventValues eventValues(const SDL_Event& event);

// The event the values describe; values out of a field's range wrap to it,
// a key symbol outside SDL's table becomes SDLK_UNKNOWN.
SDL_Event eventFromValues(const EventValues& values);

}  // namespace vexo::engine
