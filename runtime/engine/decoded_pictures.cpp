/*
 * Turns an image file into an SDL surface by way of the decoding helper. Both entry points go
 * through decodedPicture, which drops a reply whose size and byte count disagree; one then copies
 * the pixels out, the other wraps the mapped result itself.
 */
#include "engine/decoded_pictures.h"

#include "decoding/picture.h"
#include "engine/decoding_helper.h"

namespace vexo::engine {

namespace {

using decoding::pictureBlueMask;
using decoding::pictureGreenMask;
using decoding::pictureRedMask;

DecodedFile decodedPicture(const std::string& path) {
    DecodedFile decoded = decodeInHelper(decoding::Kind::picture, path);
    // Four bytes a pixel without row padding: 640 by 480 must come with exactly 1228800 bytes.
    bool whole = decoded.reply.bytes == int64_t{decoded.reply.width} * decoded.reply.height * 4 &&
                 decoding::pictureSizeAllowed(decoded.reply.width, decoded.reply.height);
    return whole ? std::move(decoded) : DecodedFile{};
}

}  // namespace

SDL_Surface* decodeImageFile(const std::string& path) {
    DecodedFile decoded = decodedPicture(path);
    if (decoded.result < 0) return nullptr;
    SDL_Surface* picture = decoding::newPicture(decoded.reply.width, decoded.reply.height);
    if (!picture) return nullptr;
    if (picture->pitch != picture->w * 4 || !readResult(decoded, picture->pixels, decoded.reply.bytes)) {
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

SDL_Surface* decodeImageFileInPlace(const std::string& path) {
    DecodedFile decoded = decodedPicture(path);
    if (!decoded.data) return nullptr;
    // SDL does not own pixels passed in this way, so SDL_FreeSurface leaves the helper's mapping
    // alone.
    return SDL_CreateRGBSurfaceFrom(const_cast<uint8_t*>(decoded.data), decoded.reply.width, decoded.reply.height, 32,
                                    decoded.reply.width * 4, pictureRedMask, pictureGreenMask, pictureBlueMask, 0);
}

}  // namespace vexo::engine
