/*
 * Chooses a decoding library for an image file and returns the picture it makes. The kind is told
 * from the first bytes, or from the file name's extension once no signature has matched. The
 * choice becomes a list of decoders that firstPicture runs in order: FreeImage comes second for
 * the recognised kinds other than the portable maps, and alone for the rest.
 */
#include "decoding/image_decoder.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "decoding/image_backends.h"

namespace vexo::decoding {

namespace {

bool startsWith(Bytes bytes, std::initializer_list<uint8_t> prefix) {
    // The length is compared first because std::equal reads as many bytes as the prefix has.
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

bool isNetpbm(Bytes bytes) {
    // P1 to P7 match; the PF of a PFM file does not.
    return bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7';
}

// ZSoft PCX: manufacturer 10, a known version, no or RLE encoding.
bool isPcx(Bytes bytes) {
    return bytes.size() >= 128 && bytes[0] == 0x0A && bytes[1] <= 5 && bytes[1] != 1 && bytes[2] <= 1;
}

// Targa files carry no signature; they are known by their extension.
bool hasTargaExtension(const std::string& fileName) {
    std::string::size_type dot = fileName.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = fileName.substr(dot + 1);
    // photo.old.TGA gives tga; the unsigned char parameter keeps bytes above 127 from reaching
    // tolower as negative values.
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
        // A partial picture may come along with cutShort, so it is freed here; done then keeps
        // later decoders from running, and found stays null.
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

SDL_Surface* decodeImage(Bytes bytes, const std::string& fileName, PictureMemory memory) {
    if (bytes.empty()) return nullptr;
    auto freeImage = [&] { return decodeWithFreeImage(bytes, fileName, memory); };
    if (startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return firstPicture([&] { return decodeWithLibpng(bytes, memory); }, freeImage);
    if (startsWith(bytes, {'B', 'M'})) return firstPicture([&] { return decodeWithSdlImage(bytes, SdlImageFormat::bmp, memory); }, freeImage);
    if (isNetpbm(bytes)) return firstPicture([&] { return decodeWithNetpbm(bytes, memory); });
    if (isPcx(bytes)) return firstPicture([&] { return decodeWithSdlImage(bytes, SdlImageFormat::pcx, memory); }, freeImage);
    if (hasTargaExtension(fileName))
        return firstPicture([&] { return decodeWithSdlImage(bytes, SdlImageFormat::tga, memory); }, freeImage);
    return firstPicture(freeImage);
}

}  // namespace vexo::decoding
