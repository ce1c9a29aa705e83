/*
 * Tests the handle against each kind in turn, reading through it only after liveHandle has
 * returned it as an image.
 */
#include "engine/handle_description.h"

#include "engine/live_handles.h"

namespace vexo::engine {

std::string describeHandle(void* handle) {
    if (SDL_Surface* image = liveHandle<SDL_Surface>(handle))
        return "image " + std::to_string(image->w) + "x" + std::to_string(image->h);
    if (liveHandle<Mix_Chunk>(handle)) return "sound";
    if (liveHandle<Mix_Music>(handle)) return "music";
    return {};
}

}  // namespace vexo::engine
