// SDL_mixer opened in the helper in the format a request asks for.
#pragma once

#include <SDL/SDL.h>

#include "decoding/image_stream.h"
#include "decoding/protocol.h"

namespace vexo::decoding {

// SDL_mixer converts a file into the mixer's format only once the mixer is
// open: opens it (again, when it is open in another format or on another
// driver) on SDL's audio driver of that name ("dummy", "disk"). True when
// it is open in the request's format.
bool mixerOpen(const Request& request, const char* driver);

// Closes the mixer and SDL's audio.
void mixerClose();

// A read-only SDL stream over the bytes.
SDL_RWops* bytesStream(Bytes bytes);

}  // namespace vexo::decoding
