#include "engine/video_mode.h"

#include <cstring>

namespace vexo::engine {

namespace {

// The dummy driver sizes its buffer at depth / 8 bytes a pixel, while the
// screen it returns has (depth + 7) / 8; for such depths every write to the
// screen, the first one inside SDL_SetVideoMode, runs past the buffer.
bool bufferTooSmallOnDummy(int depth) {
    if (depth < 8 || depth > 32 || depth % 8 == 0) return false;
    char name[16];
    return SDL_VideoDriverName(name, sizeof name) && std::strcmp(name, "dummy") == 0;
}

// Gives the screen the pixel format of a surface of that depth, as the shadow
// surface SDL makes on other drivers for a depth the display lacks. Both take
// the same bytes a pixel, so the pixels and the rows stay as they are; the
// format version tells SDL that blits to and from it must be mapped anew.
void takeFormatOfDepth(SDL_Surface* screen, int depth) {
    SDL_Surface* model = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, depth, 0, 0, 0, 0);
    if (!model) return;
    SDL_PixelFormat* to = screen->format;
    const SDL_PixelFormat* from = model->format;
    if (from->BytesPerPixel == to->BytesPerPixel && !from->palette && !to->palette) {
        // Depth, losses, shifts and masks; the screen's own key and alpha stay.
        const Uint32 colorkey = to->colorkey;
        const Uint8 alpha = to->alpha;
        *to = *from;
        to->colorkey = colorkey;
        to->alpha = alpha;
        ++screen->format_version;
    }
    SDL_FreeSurface(model);
}

}  // namespace

SDL_Surface* setVideoMode(int width, int height, int depth, Uint32 flags) {
    if (!bufferTooSmallOnDummy(depth)) return SDL_SetVideoMode(width, height, depth, flags);
    SDL_Surface* screen = SDL_SetVideoMode(width, height, (depth + 7) / 8 * 8, flags);
    if (screen) takeFormatOfDepth(screen, depth);
    return screen;
}

}  // namespace vexo::engine
