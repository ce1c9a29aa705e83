// The decoding libraries behind decodeImage, one function each.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <string>

#include "engine/image_stream.h"

namespace vexo::engine {

struct DecodedPicture {
    SDL_Surface* picture = nullptr;  // in the picture layout, or nullptr
    bool cutShort = false;           // the data ended before the picture did
};

enum class SdlImageFormat { bmp, pcx, tga };
// SDL_image's BMP (with RLE), PCX and Targa readers.
DecodedPicture decodeWithSdlImage(Bytes bytes, SdlImageFormat format);

// libnetpbm: PBM, PGM, PPM and PAM, plain and raw.
DecodedPicture decodeWithNetpbm(Bytes bytes);

// libpng: PNG.
DecodedPicture decodeWithLibpng(Bytes bytes);

// FreeImage: every other format, the type told by signature, else by fileName.
DecodedPicture decodeWithFreeImage(Bytes bytes, const std::string& fileName);

// A copy of any SDL surface in the picture layout, pixel for pixel, without
// its colour key or alpha; releases the source. nullptr when out of memory.
SDL_Surface* takeAsPicture(SDL_Surface* source);

}  // namespace vexo::engine
