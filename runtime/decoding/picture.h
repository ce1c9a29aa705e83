// The one layout every decoded picture has, and where its pixels live.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

namespace vexo::decoding {

// 32 bits a pixel, 0x00RRGGBB, no alpha, rows as long as their pixels.
constexpr Uint32 pictureRedMask = 0x00FF0000;
constexpr Uint32 pictureGreenMask = 0x0000FF00;
constexpr Uint32 pictureBlueMask = 0x000000FF;

// A picture of that size is one loadimage can return: SDL can hold it and
// its pixels fit the decoding helper's picture budget.
bool pictureSizeAllowed(int64_t width, int64_t height);

// Memory a decoder writes its picture's pixels into (the helper's result
// memory); empty, a picture gets memory of its own.
struct PictureMemory {
    uint8_t* bytes = nullptr;
    int64_t capacity = 0;
};

// A new software surface in the picture layout, every pixel 0, with its
// pixels in the given memory (or its own); nullptr when the size is not
// allowed, does not fit the memory, or memory runs out.
SDL_Surface* newPicture(int width, int height, PictureMemory memory = {});

// A copy of any SDL surface in the picture layout, pixel for pixel, without
// its colour key or alpha, in the given memory; releases the source. nullptr
// when it cannot be made.
SDL_Surface* takeAsPicture(SDL_Surface* source, PictureMemory memory);

}  // namespace vexo::decoding
