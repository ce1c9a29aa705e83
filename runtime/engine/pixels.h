// Reading single pixels of the screen or of an image: the raw value by the
// surface's bytes per pixel, split into components by SDL_GetRGBA.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <cstring>

namespace vexo::engine {

// Direct access to the pixel memory of a surface that is locked (or needs no
// lock). A null surface, or one without pixel memory, reads as an empty image
// of size 0.
class PixelView {
public:
    explicit PixelView(const SDL_Surface* surface)
        : pixels_(surface ? static_cast<const uint8_t*>(surface->pixels) : nullptr),
          width_(pixels_ ? surface->w : 0),
          height_(pixels_ ? surface->h : 0),
          pitch_(pixels_ ? surface->pitch : 0),
          bytesPerPixel_(pixels_ ? surface->format->BytesPerPixel : 0) {}

    bool contains(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // The raw value of the pixel at (x, y), which must lie inside the view.
    uint32_t raw(int64_t x, int64_t y) const {
        const uint8_t* p = pixels_ + y * pitch_ + x * bytesPerPixel_;
        switch (bytesPerPixel_) {
            case 1: return p[0];
            case 2: { uint16_t v; std::memcpy(&v, p, 2); return v; }
            case 3: return p[0] + p[1] * 256u + p[2] * 65536u;
            case 4: { uint32_t v; std::memcpy(&v, p, 4); return v; }
            default: return 0;
        }
    }

private:
    const uint8_t* pixels_;
    int64_t width_, height_, pitch_;
    int bytesPerPixel_;
};

// Holds a surface locked for reading while SDL requires it (SDL_MUSTLOCK),
// for the lifetime of the object. A null surface is left alone.
class SurfaceReadLock {
public:
    explicit SurfaceReadLock(SDL_Surface* surface) : surface_(surface && SDL_MUSTLOCK(surface) ? surface : nullptr) {
        if (surface_ && SDL_LockSurface(surface_) != 0) surface_ = nullptr;
    }
    ~SurfaceReadLock() {
        if (surface_) SDL_UnlockSurface(surface_);
    }
    SurfaceReadLock(const SurfaceReadLock&) = delete;
    SurfaceReadLock& operator=(const SurfaceReadLock&) = delete;

private:
    SDL_Surface* surface_;
};

struct PixelColour {
    uint8_t r, g, b, a;
};

// The components of the pixel at (x, y), read under a lock of its own.
// Outside the surface, and for a null surface, every component is 0.
PixelColour pixelColour(SDL_Surface* surface, int32_t x, int32_t y);

// Script functions: components of a pixel of the screen (always the window's
// surface, also while drawing goes to an image) or of an image.
int32_t screenred(int32_t x, int32_t y);
int32_t screengreen(int32_t x, int32_t y);
int32_t screenblue(int32_t x, int32_t y);
int32_t screenalpha(int32_t x, int32_t y);
int32_t imagered(int32_t x, int32_t y, SDL_Surface* image);
int32_t imagegreen(int32_t x, int32_t y, SDL_Surface* image);
int32_t imageblue(int32_t x, int32_t y, SDL_Surface* image);
int32_t imagealpha(int32_t x, int32_t y, SDL_Surface* image);

}  // namespace vexo::engine
