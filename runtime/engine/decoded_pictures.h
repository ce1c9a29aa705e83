// Pictures decoded by the decoding helper (decoding_helper.h), in the picture
// layout (decoding/picture.h).
#pragma once

#include <SDL/SDL.h>

#include <string>

namespace vexo::engine {

// The picture in an image file, decoded in the decoding helper: a decoding
// library that crashes, hangs or runs out of memory on a damaged file costs
// only that picture. nullptr when the file cannot be read or decoded.
SDL_Surface* decodeImageFile(const std::string& path);

// decodeImageFile without the copy: the surface's pixels are the helper's
// result memory, so they hold the picture only until the next load (then
// other data, or zeros; they stay readable). For a picture that is copied at
// once and whose pixels are never read again.
SDL_Surface* decodeImageFileInPlace(const std::string& path);

}  // namespace vexo::engine
