#include "engine/image_decoder.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "engine/decoding_helper.h"
#include "engine/image_backends.h"
#include "engine/surface_size.h"

namespace vexo::engine {

namespace {

bool startsWith(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

bool isNetpbm(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7';
}

// ZSoft PCX: manufacturer 10, a known version, no or RLE encoding.
bool isPcx(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 128 && bytes[0] == 0x0A && bytes[1] <= 5 && bytes[1] != 1 && bytes[2] <= 1;
}

// Targa files carry no signature; they are known by their extension.
bool hasTargaExtension(const std::string& fileName) {
    std::string::size_type dot = fileName.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = fileName.substr(dot + 1);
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

SDL_Surface* newPicture(int width, int height) {
    if (!pictureSizeAllowed(width, height)) return nullptr;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, pictureRedMask, pictureGreenMask, pictureBlueMask, 0);
}

SDL_Surface* takeAsPicture(SDL_Surface* source) {
    if (!source) return nullptr;
    SDL_Surface* picture = newPicture(source->w, source->h);
    if (picture) {
        SDL_SetColorKey(source, 0, 0);
        SDL_SetAlpha(source, 0, SDL_ALPHA_OPAQUE);
        SDL_BlitSurface(source, nullptr, picture, nullptr);
    }
    SDL_FreeSurface(source);
    return picture;
}

SDL_Surface* decodeImage(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    if (bytes.empty()) return nullptr;
    auto freeImage = [&] { return decodeWithFreeImage(bytes, fileName); };
    if (startsWith(bytes, {'B', 'M'})) return firstPicture([&] { return decodeWithSdlImage(bytes, SdlImageFormat::bmp); }, freeImage);
    if (isNetpbm(bytes)) return firstPicture([&] { return decodeWithNetpbm(bytes); });
    if (isPcx(bytes)) return firstPicture([&] { return decodeWithSdlImage(bytes, SdlImageFormat::pcx); }, freeImage);
    if (hasTargaExtension(fileName))
        return firstPicture([&] { return decodeWithSdlImage(bytes, SdlImageFormat::tga); }, freeImage);
    return firstPicture(freeImage);
}

SDL_Surface* decodeImageFile(const std::string& path) {
    DecodedFile decoded = decodeInHelper(decoding::Kind::picture, path);
    if (!decoded.result || decoded.reply.bytes != int64_t{decoded.reply.width} * decoded.reply.height * 4) return nullptr;
    SDL_Surface* picture = newPicture(decoded.reply.width, decoded.reply.height);
    if (!picture) return nullptr;
    if (picture->pitch != picture->w * 4 || !readResult(decoded, picture->pixels, decoded.reply.bytes)) {
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

}  // namespace vexo::engine
