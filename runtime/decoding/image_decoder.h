// Image files of every supported format decoded into the picture layout
// (decoding/picture.h): BMP, JPEG, PNG, MNG, JNG, GIF, DDS, TGA, PBM, PGM,
// PPM, PAM, PFM, JPEG 2000, PSD, PCX and XPM.
#pragma once

#include <SDL/SDL.h>

#include <string>

#include "decoding/image_stream.h"
#include "decoding/picture.h"

namespace vexo::decoding {

// The picture held in the bytes of an image file, as a new surface in the
// picture layout with its pixels in the given memory, or nullptr when the
// bytes are no readable picture of a supported format, end before the
// picture does, or the picture does not fit the memory. fileName only helps
// to tell formats without a signature (Targa) by their extension.
SDL_Surface* decodeImage(Bytes bytes, const std::string& fileName, PictureMemory memory);

}  // namespace vexo::decoding
