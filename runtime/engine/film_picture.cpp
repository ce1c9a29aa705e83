#include "engine/film_picture.h"

#include <FreeImage.h>

#include <memory>
#include <unordered_map>

namespace vexo::engine {

namespace {

constexpr std::size_t paletteSize = 256;

struct BitmapUnloader {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapUnloader>;

// FreeImage keeps rows from the bottom, in its own byte order.
Bitmap toBitmap(const FilmPicture& picture) {
    Bitmap bitmap(FreeImage_Allocate(picture.width, picture.height, 24));
    if (!bitmap) return bitmap;
    for (int32_t y = 0; y < picture.height; ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap.get(), picture.height - 1 - y);
        const uint8_t* from = &picture.rgb[static_cast<std::size_t>(y) * picture.width * 3];
        for (int32_t x = 0; x < picture.width; ++x, from += 3, line += 3) {
            line[FI_RGBA_RED] = from[0];
            line[FI_RGBA_GREEN] = from[1];
            line[FI_RGBA_BLUE] = from[2];
        }
    }
    return bitmap;
}

bool exactColours(const FilmPicture& picture, IndexedPicture& indexed) {
    std::unordered_map<uint32_t, uint8_t> seen;
    std::size_t pixels = picture.rgb.size() / 3;
    indexed.indices.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &picture.rgb[i * 3];
        uint32_t key = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        auto [at, added] = seen.try_emplace(key, static_cast<uint8_t>(seen.size()));
        if (added) {
            if (seen.size() > paletteSize) return false;
            indexed.palette.push_back({p[0], p[1], p[2]});
        }
        indexed.indices[i] = at->second;
    }
    return true;
}

IndexedPicture quantized(const FilmPicture& picture) {
    IndexedPicture indexed;
    Bitmap full = toBitmap(picture);
    Bitmap reduced(full ? FreeImage_ColorQuantizeEx(full.get(), FIQ_WUQUANT, paletteSize, 0, nullptr) : nullptr);
    if (!reduced) {
        indexed.palette.assign(1, {0, 0, 0});
        indexed.indices.assign(picture.rgb.size() / 3, 0);
        return indexed;
    }
    const RGBQUAD* colours = FreeImage_GetPalette(reduced.get());
    for (std::size_t i = 0; i < paletteSize; ++i) indexed.palette.push_back({colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue});
    indexed.indices.resize(picture.rgb.size() / 3);
    for (int32_t y = 0; y < picture.height; ++y) {
        const BYTE* line = FreeImage_GetScanLine(reduced.get(), picture.height - 1 - y);
        std::copy(line, line + picture.width, &indexed.indices[static_cast<std::size_t>(y) * picture.width]);
    }
    return indexed;
}

}  // namespace

IndexedPicture indexColours(const FilmPicture& picture) {
    IndexedPicture indexed;
    if (exactColours(picture, indexed)) return indexed;
    return quantized(picture);
}

bool writePng(const FilmPicture& picture, const std::string& path) {
    Bitmap bitmap = toBitmap(picture);
    return bitmap && FreeImage_Save(FIF_PNG, bitmap.get(), path.c_str(), PNG_Z_BEST_SPEED);
}

}  // namespace vexo::engine
