// Images and drawing targets: loading, making, drawing, saving and sizing
// images, the colour key given to new images, and drawing into an image.
//
// An image is an SDL surface in the screen's pixel format, live from the
// operation that made it until it is freed (live_handles.h). A null image
// (nil, a number, a failed load, a freed image or any other value that is no
// live image) is an empty image: it has size 0, draws nothing, images made
// from it are null and freeing it does nothing.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <string>

namespace vexo::engine {

SDL_Surface* loadimage(const std::string& filename);
void freeimage(SDL_Surface* image);
void putimage(int32_t x, int32_t y, SDL_Surface* image);
void drawimage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t xscreen, int32_t yscreen, SDL_Surface* image);
SDL_Surface* copyimage(int32_t x, int32_t y, int32_t w, int32_t h, SDL_Surface* srcimage);
SDL_Surface* grabimage(int32_t x, int32_t y, int32_t w, int32_t h);
SDL_Surface* createimage(int32_t width, int32_t height);
void startimagedraw(SDL_Surface* image);
void stopimagedraw();
void saveimage(SDL_Surface* image, const std::string& filename);
int32_t imagewidth(SDL_Surface* image);
int32_t imageheight(SDL_Surface* image);
void colourkey(int32_t r, int32_t g, int32_t b);
void nocolourkey();

// The window's share of closing: frees the last loaded picture and a drawing
// target still in use, and ends image drawing.
void releaseImages();

// The colour key step: while the key is on, gives the surface keyColour
// (mapped in the surface's own pixel format) as its RLE-accelerated colour
// key. A null surface is left alone.
void applyColourKey(SDL_Surface* surface);

// The alpha step: gives the image drawAlpha as its RLE-accelerated
// per-surface alpha, which stays on the image.
void applyDrawAlpha(SDL_Surface* image);

// The display-format copy of a surface (the new image, live from here),
// releasing the surface; nullptr for a null surface or when SDL cannot
// convert it.
SDL_Surface* toDisplayImage(SDL_Surface* surface);

// Lifts an image's colour key and per-surface alpha for the lifetime of the
// object, so its pixels are read or blitted as they are, and gives both back,
// with their RLE acceleration, afterwards.
class KeyAndAlphaLifted {
public:
    explicit KeyAndAlphaLifted(SDL_Surface* image)
        : image_(image),
          keyed_(image->flags & SDL_SRCCOLORKEY),
          blended_(image->flags & SDL_SRCALPHA),
          rle_(image->flags & SDL_RLEACCELOK ? SDL_RLEACCEL : 0),
          key_(image->format->colorkey),
          alpha_(image->format->alpha) {
        if (keyed_) SDL_SetColorKey(image_, 0, 0);
        if (blended_) SDL_SetAlpha(image_, 0, SDL_ALPHA_OPAQUE);
    }
    ~KeyAndAlphaLifted() {
        if (blended_) SDL_SetAlpha(image_, SDL_SRCALPHA | rle_, alpha_);
        if (keyed_) SDL_SetColorKey(image_, SDL_SRCCOLORKEY | rle_, key_);
    }
    KeyAndAlphaLifted(const KeyAndAlphaLifted&) = delete;
    KeyAndAlphaLifted& operator=(const KeyAndAlphaLifted&) = delete;

private:
    SDL_Surface* image_;
    bool keyed_, blended_;
    Uint32 rle_, key_;
    Uint8 alpha_;
};

}  // namespace vexo::engine
