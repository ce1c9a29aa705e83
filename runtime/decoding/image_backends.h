// The decoding libraries behind decodeImage, one function each; each puts
// its picture's pixels in the memory it is given.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <string>

#include "decoding/image_stream.h"
#include "decoding/picture.h"

namespace vexo::decoding {

struct DecodedPicture {
    SDL_Surface* picture = nullptr;  // in the picture layout, or nullptr
    bool cutShort = false;           // the data ended before the picture did
};

enum class SdlImageFormat { bmp, pcx, tga };
// SDL_image's BMP (with RLE), PCX and Targa readers.
DecodedPicture decodeWithSdlImage(Bytes bytes, SdlImageFormat format, PictureMemory memory);

// libnetpbm: PBM, PGM, PPM and PAM, plain and raw.
DecodedPicture decodeWithNetpbm(Bytes bytes, PictureMemory memory);

// libpng: PNG.
DecodedPicture decodeWithLibpng(Bytes bytes, PictureMemory memory);

// FreeImage: every other format, the type told by signature, else by fileName.
DecodedPicture decodeWithFreeImage(Bytes bytes, const std::string& fileName, PictureMemory memory);

}  // namespace vexo::decoding
