// Image files of every supported format decoded into one surface layout:
// BMP, JPEG, PNG, MNG, JNG, GIF, DDS, TGA, PBM, PGM, PPM, PAM, PFM,
// JPEG 2000, PSD, PCX and XPM.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <string>

#include "engine/image_stream.h"

namespace vexo::engine {

// The layout of every decoded picture: 32 bits a pixel, 0x00RRGGBB, no alpha.
constexpr Uint32 pictureRedMask = 0x00FF0000;
constexpr Uint32 pictureGreenMask = 0x0000FF00;
constexpr Uint32 pictureBlueMask = 0x000000FF;

// A picture of that size is one loadimage can return: SDL can hold it and
// its pixels fit the decoding helper's picture budget.
bool pictureSizeAllowed(int64_t width, int64_t height);

// A new software surface in the picture layout, all pixels 0 unless the
// caller writes every one itself (cleared false), or nullptr when the size
// is not allowed or memory runs out.
SDL_Surface* newPicture(int width, int height, bool cleared = true);

// Makes newPicture put the pixels of its pictures in the given memory (one
// picture at a time) instead of memory of their own; nullptr ends it.
void placePicturesIn(void* memory, int64_t capacity);

// The picture held in the bytes of an image file, as a new surface in the
// picture layout, or nullptr when the bytes are no readable picture of a
// supported format or end before the picture does. fileName only helps to
// tell formats without a signature (Targa) by their extension.
SDL_Surface* decodeImage(Bytes bytes, const std::string& fileName);

// decodeImage on the contents of a file, run in the decoding helper: a
// decoding library that crashes, hangs or runs out of memory on a damaged
// file costs only that picture. nullptr when the file cannot be read or
// decoded.
SDL_Surface* decodeImageFile(const std::string& path);

// decodeImageFile without the copy: the surface's pixels are the helper's
// result memory, so they hold the picture only until the next load (then
// other data, or zeros; they stay readable). For a picture that is copied at
// once and whose pixels are never read again.
SDL_Surface* decodeImageFileInPlace(const std::string& path);

}  // namespace vexo::engine
