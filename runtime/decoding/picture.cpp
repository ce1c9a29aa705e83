#include "decoding/picture.h"

#include <cstring>

#include "decoding/protocol.h"
#include "decoding/surface_size.h"

namespace vexo::decoding {

bool pictureSizeAllowed(int64_t width, int64_t height) {
    return surfaceSizeFits(width, height, 4) && width * height * 4 <= maxPictureBytes;
}

SDL_Surface* newPicture(int width, int height, PictureMemory memory) {
    if (!pictureSizeAllowed(width, height)) return nullptr;
    if (!memory.bytes) return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, pictureRedMask, pictureGreenMask, pictureBlueMask, 0);
    int64_t size = int64_t{width} * height * 4;
    if (size > memory.capacity) return nullptr;
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceFrom(memory.bytes, width, height, 32, width * 4, pictureRedMask, pictureGreenMask, pictureBlueMask, 0);
    if (picture) std::memset(memory.bytes, 0, static_cast<size_t>(size));
    return picture;
}

namespace {

// A surface SDL can blit from: 1 to 4 bytes a pixel that hold its bits, rows
// as long as their pixels, and a palette where pixels index one. A reader
// given a damaged header can return one that is none of these.
bool blittable(const SDL_Surface* source) {
    const SDL_PixelFormat* format = source->format;
    if (!format || !source->pixels || format->BytesPerPixel < 1 || format->BytesPerPixel > 4) return false;
    if (format->BitsPerPixel > format->BytesPerPixel * 8 || format->BitsPerPixel <= (format->BytesPerPixel - 1) * 8) return false;
    if (format->BitsPerPixel <= 8 && !format->palette) return false;
    return source->pitch >= int64_t{source->w} * format->BytesPerPixel;
}

}  // namespace

SDL_Surface* takeAsPicture(SDL_Surface* source, PictureMemory memory) {
    if (!source) return nullptr;
    if (!blittable(source)) {
        SDL_FreeSurface(source);
        return nullptr;
    }
    SDL_Surface* picture = newPicture(source->w, source->h, memory);
    if (picture) {
        SDL_SetColorKey(source, 0, 0);
        SDL_SetAlpha(source, 0, SDL_ALPHA_OPAQUE);
        SDL_BlitSurface(source, nullptr, picture, nullptr);
    }
    SDL_FreeSurface(source);
    return picture;
}

}  // namespace vexo::decoding
