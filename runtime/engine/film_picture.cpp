/*
 * Turns a captured frame into palette indices by trying methods from the most faithful to the
 * coarsest: exact colours, FreeImage's quantizer, then giflib's median cut, which is left to give
 * some result even when it fails. The first two attempts fill separate pictures, so whatever a
 * failed one left behind is dropped. Writing a PNG is independent of this and takes the RGB bytes
 * as they are.
 */
#include "engine/film_picture.h"

#include <FreeImage.h>
#include <gif_lib.h>
#include <png.h>

#include <memory>
#include <unordered_map>

#include "host/shared_library.h"

namespace vexo::engine {

namespace {

constexpr std::size_t paletteSize = 256;

// Numbers the colours in order of first appearance: red, blue, red gives the indices 0, 1, 0 and a
// palette of two. On false, indexed is left partly filled and must be discarded.
bool exactColours(const FilmPicture& picture, IndexedPicture& indexed) {
    std::unordered_map<uint32_t, uint8_t> seen;
    std::size_t pixels = picture.rgb.size() / 3;
    indexed.indices.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &picture.rgb[i * 3];
        uint32_t key = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        // The number is the map's size before the insertion. For a 257th colour it would wrap to
        // 0, but the size check below returns before that index is stored.
        auto [at, added] = seen.try_emplace(key, static_cast<uint8_t>(seen.size()));
        if (added) {
            if (seen.size() > paletteSize) return false;
            indexed.palette.push_back({p[0], p[1], p[2]});
        }
        indexed.indices[i] = at->second;
    }
    return true;
}

// The FreeImage functions Wu's quantizer needs. FreeImage is opened only
// when a film needs a palette chosen (the runtime does not map it
// otherwise); its decoders are never used in this process.
struct FreeImageQuantizer {
    // Taking each pointer's type from FreeImage's header lets the compiler check the calls
    // although the library is opened at run time.
    decltype(&FreeImage_Allocate) Allocate;
    decltype(&FreeImage_GetScanLine) GetScanLine;
    decltype(&FreeImage_ColorQuantizeEx) ColorQuantizeEx;
    decltype(&FreeImage_GetPalette) GetPalette;
    decltype(&FreeImage_Unload) Unload;
};

const FreeImageQuantizer* freeImageQuantizer() {
    return host::loadOnce<FreeImageQuantizer>(VEXO_FREEIMAGE_SONAME, [](const host::SharedLibrary& l, FreeImageQuantizer& f) {
        return host::allFound({l.find("FreeImage_Allocate", f.Allocate), l.find("FreeImage_GetScanLine", f.GetScanLine),
                         l.find("FreeImage_ColorQuantizeEx", f.ColorQuantizeEx), l.find("FreeImage_GetPalette", f.GetPalette),
                         l.find("FreeImage_Unload", f.Unload)});
    });
}

// Wu's quantizer, through FreeImage (rows from the bottom, in its byte order).
bool wuQuantized(const FreeImageQuantizer& fi, const FilmPicture& picture, IndexedPicture& indexed) {
    // Both bitmaps are released through the loaded library's own function on each return path; the
    // lambda refers to fi, which must outlive them.
    auto unload = [&fi](FIBITMAP* bitmap) { fi.Unload(bitmap); };
    std::unique_ptr<FIBITMAP, decltype(unload)> full(fi.Allocate(picture.width, picture.height, 24, 0, 0, 0), unload);
    if (!full) return false;
    for (int32_t y = 0; y < picture.height; ++y) {
        BYTE* line = fi.GetScanLine(full.get(), picture.height - 1 - y);
        const uint8_t* from = &picture.rgb[static_cast<std::size_t>(y) * picture.width * 3];
        for (int32_t x = 0; x < picture.width; ++x, from += 3, line += 3) {
            line[FI_RGBA_RED] = from[0];
            line[FI_RGBA_GREEN] = from[1];
            line[FI_RGBA_BLUE] = from[2];
        }
    }
    std::unique_ptr<FIBITMAP, decltype(unload)> reduced(fi.ColorQuantizeEx(full.get(), FIQ_WUQUANT, paletteSize, 0, nullptr), unload);
    if (!reduced) return false;
    const RGBQUAD* colours = fi.GetPalette(reduced.get());
    // Appends, so the caller must pass a picture whose palette is still empty, or the indices
    // would point at the wrong colours.
    for (std::size_t i = 0; i < paletteSize; ++i) indexed.palette.push_back({colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue});
    indexed.indices.resize(picture.rgb.size() / 3);
    for (int32_t y = 0; y < picture.height; ++y) {
        const BYTE* line = fi.GetScanLine(reduced.get(), picture.height - 1 - y);
        // The quantized bitmap has one index byte a pixel, but its lines are padded to 4 bytes: a
        // row 5 wide occupies 8. Copying row by row drops the padding.
        std::copy(line, line + picture.width, &indexed.indices[static_cast<std::size_t>(y) * picture.width]);
    }
    return true;
}

// giflib's median cut over a histogram of 5 bits a channel: coarser, for a
// system without FreeImage.
IndexedPicture medianCut(const FilmPicture& picture) {
    std::size_t pixels = picture.rgb.size() / 3;
    // giflib wants each channel in a buffer of its own, so the interleaved bytes are split first.
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        red[i] = picture.rgb[i * 3];
        green[i] = picture.rgb[i * 3 + 1];
        blue[i] = picture.rgb[i * 3 + 2];
    }
    IndexedPicture indexed;
    indexed.indices.assign(pixels, 0);
    GifColorType colours[paletteSize] = {};
    // Goes in as the most colours allowed and comes back as the number giflib made.
    int count = paletteSize;
    if (GifQuantizeBuffer(static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height), &count, red.data(), green.data(),
                          blue.data(), indexed.indices.data(), colours) == GIF_ERROR) {
        // A failed quantization still yields a consistent picture: each index is 0 and the palette
        // has that one entry.
        indexed.indices.assign(pixels, 0);
        count = 1;
    }
    for (int i = 0; i < count; ++i) indexed.palette.push_back({colours[i].Red, colours[i].Green, colours[i].Blue});
    return indexed;
}

}  // namespace

IndexedPicture indexColours(const FilmPicture& picture) {
    IndexedPicture indexed;
    if (exactColours(picture, indexed)) return indexed;
    const FreeImageQuantizer* fi = freeImageQuantizer();
    IndexedPicture wu;
    if (fi && wuQuantized(*fi, picture, wu)) return wu;
    return medianCut(picture);
}

bool writePng(const FilmPicture& picture, const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // The stride is positive, which means rows from the top, as rgb holds them; the 0 before the
    // pixels asks for no conversion to 8 bits.
    bool written = png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), picture.width * 3, nullptr) != 0;
    png_image_free(&image);
    return written;
}

}  // namespace vexo::engine
