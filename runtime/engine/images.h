// Images and drawing targets: loading, making, drawing, saving and sizing
// images, the colour key given to new images, and drawing into an image.
//
// An image is an SDL surface in the screen's pixel format. A null image
// (from nil, a number or a failed load) is an empty image: it has size 0,
// draws nothing, and images made from it are null.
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

// The colour key step: while the key is on, gives the surface keyColour
// (mapped in the surface's own pixel format) as its RLE-accelerated colour
// key. A null surface is left alone.
void applyColourKey(SDL_Surface* surface);

// The alpha step: gives the image drawAlpha as its RLE-accelerated
// per-surface alpha, which stays on the image.
void applyDrawAlpha(SDL_Surface* image);

// The display-format copy of a surface (the new image), releasing the
// surface; nullptr for a null surface or when SDL cannot convert it.
SDL_Surface* toDisplayImage(SDL_Surface* surface);

}  // namespace vexo::engine
