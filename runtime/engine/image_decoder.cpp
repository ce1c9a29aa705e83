/*
 * Turns the bytes of an image file into a surface in the picture layout, choosing a library by
 * signature, then by extension, with FreeImage as the fallback for everything but Netpbm.
 * decodeImage runs the libraries in the calling process; the two file functions send a path to the
 * decoding helper instead and build a surface from the size and bytes in its reply. newPicture
 * allocates pixels itself unless placePicturesIn was called first, which redirects them through
 * two file-level variables.
 */
#include "engine/image_decoder.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>

#include "engine/decoding_helper.h"
#include "engine/image_backends.h"
#include "engine/surface_size.h"

namespace vexo::engine {

namespace {

bool startsWith(Bytes bytes, std::initializer_list<uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// P1 to P7 are the Netpbm signatures. PFM begins with PF or Pf, so it is not matched here and goes
// on to FreeImage.
bool isNetpbm(Bytes bytes) {
    return bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7';
}

// ZSoft PCX: manufacturer 10, a known version, no or RLE encoding.
bool isPcx(Bytes bytes) {
    return bytes.size() >= 128 && bytes[0] == 0x0A && bytes[1] <= 5 && bytes[1] != 1 && bytes[2] <= 1;
}

// Targa files carry no signature; they are known by their extension.
bool hasTargaExtension(const std::string& fileName) {
    // Only the text after the last dot counts: "a.tga/b" yields "tga/b" and does not match.
    std::string::size_type dot = fileName.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = fileName.substr(dot + 1);
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // signed char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == "tga" || extension == "vda" || extension == "icb" || extension == "vst";
}

// The first decoder's picture, trying the next only when one rejects the
// data as not its kind; data cut short fails at once.
template <class... Decoders>
SDL_Surface* firstPicture(Decoders... decoders) {
    SDL_Surface* found = nullptr;
    bool done = false;
    auto attempt = [&](auto decoder) {
        if (done) return;
        DecodedPicture decoded = decoder();
        if (decoded.cutShort) {
            // The picture may be null here, which SDL_FreeSurface accepts. Setting done while
            // found stays null keeps later decoders from running and makes the result nullptr.
            SDL_FreeSurface(decoded.picture);
            done = true;
        } else if (decoded.picture) {
            found = decoded.picture;
            done = true;
        }
    };
    (attempt(decoders), ...);
    return found;
}

}  // namespace

bool pictureSizeAllowed(int64_t width, int64_t height) {
    return surfaceSizeFits(width, height, 4) && width * height * 4 <= decoding::maxPictureBytes;
}

namespace {

// Where newPicture puts pixels, when not in memory of its own.
uint8_t* placedPixels = nullptr;
int64_t placedCapacity = 0;

}  // namespace

// The memory stays the caller's: SDL does not free pixels it was handed. Each picture starts at
// the same address, so a new one overwrites the last.
void placePicturesIn(void* memory, int64_t capacity) {
    placedPixels = static_cast<uint8_t*>(memory);
    placedCapacity = capacity;
}

SDL_Surface* newPicture(int width, int height, bool cleared) {
    if (!pictureSizeAllowed(width, height)) return nullptr;
    if (placedPixels) {
        // Widening before multiplying keeps the byte count from overflowing int.
        if (int64_t{width} * height * 4 > placedCapacity) return nullptr;
        SDL_Surface* picture = SDL_CreateRGBSurfaceFrom(placedPixels, width, height, 32, width * 4, pictureRedMask, pictureGreenMask, pictureBlueMask, 0);
        if (picture && cleared) std::memset(placedPixels, 0, static_cast<size_t>(width) * height * 4);
        return picture;
    }
    // SDL zeroes the pixels it allocates, so cleared matters only for placed memory.
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, pictureRedMask, pictureGreenMask, pictureBlueMask, 0);
}

SDL_Surface* takeAsPicture(SDL_Surface* source) {
    if (!source) return nullptr;
    SDL_Surface* picture = newPicture(source->w, source->h);
    if (picture) {
        // With its key or alpha still on, the blit would skip or blend pixels instead of copying
        // them.
        SDL_SetColorKey(source, 0, 0);
        SDL_SetAlpha(source, 0, SDL_ALPHA_OPAQUE);
        SDL_BlitSurface(source, nullptr, picture, nullptr);
    }
    SDL_FreeSurface(source);
    return picture;
}

SDL_Surface* decodeImage(Bytes bytes, const std::string& fileName) {
    if (bytes.empty()) return nullptr;
    auto freeImage = [&] { return decodeWithFreeImage(bytes, fileName); };
    if (startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return firstPicture([&] { return decodeWithLibpng(bytes); }, freeImage);
    if (startsWith(bytes, {'B', 'M'})) return firstPicture([&] { return decodeWithSdlImage(bytes, SdlImageFormat::bmp); }, freeImage);
    if (isNetpbm(bytes)) return firstPicture([&] { return decodeWithNetpbm(bytes); });
    if (isPcx(bytes)) return firstPicture([&] { return decodeWithSdlImage(bytes, SdlImageFormat::pcx); }, freeImage);
    // Tested after the signatures, so a PNG named x.tga is still read as PNG.
    if (hasTargaExtension(fileName))
        return firstPicture([&] { return decodeWithSdlImage(bytes, SdlImageFormat::tga); }, freeImage);
    return firstPicture(freeImage);
}

namespace {

DecodedFile decodedPicture(const std::string& path) {
    DecodedFile decoded = decodeInHelper(decoding::Kind::picture, path);
    // A 100 by 50 picture must come with exactly 20000 bytes; any other count rejects the reply.
    bool whole = decoded.reply.bytes == int64_t{decoded.reply.width} * decoded.reply.height * 4 &&
                 pictureSizeAllowed(decoded.reply.width, decoded.reply.height);
    return whole ? std::move(decoded) : DecodedFile{};
}

}  // namespace

SDL_Surface* decodeImageFile(const std::string& path) {
    DecodedFile decoded = decodedPicture(path);
    if (decoded.result < 0) return nullptr;
    SDL_Surface* picture = newPicture(decoded.reply.width, decoded.reply.height);
    if (!picture) return nullptr;
    // The bytes arrive as one unbroken run, so padded rows would shift every row after the first.
    if (picture->pitch != picture->w * 4 || !readResult(decoded, picture->pixels, decoded.reply.bytes)) {
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

SDL_Surface* decodeImageFileInPlace(const std::string& path) {
    DecodedFile decoded = decodedPicture(path);
    if (!decoded.data) return nullptr;
    return SDL_CreateRGBSurfaceFrom(const_cast<uint8_t*>(decoded.data), decoded.reply.width, decoded.reply.height, 32,
                                    decoded.reply.width * 4, pictureRedMask, pictureGreenMask, pictureBlueMask, 0);
}

}  // namespace vexo::engine
