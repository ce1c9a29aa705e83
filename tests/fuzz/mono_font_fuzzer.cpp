// The mono-font marker scan and drawing on a sheet made of any bytes: the
// first byte picks the sheet's width, the second its depth, the next four the
// pen position; the rest are its pixels, row by row.
#include <SDL/SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/sdlmonofonts.h"
#include "fuzz_check.h"

using vexo::engine::TMonoFontSheet;

namespace {

SDL_Surface* sheetOf(const uint8_t* data, size_t size, int16_t& penX, int16_t& penY) {
    if (size < 6) return nullptr;
    const int width = data[0] % 128 + 1;
    const int bytesPerPixel = data[1] % 4 + 1;
    std::memcpy(&penX, data + 2, 2);
    std::memcpy(&penY, data + 4, 2);
    data += 6;
    size -= 6;
    const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
    // Only whole rows count, 64 at most: width 10 at 3 bytes per pixel makes 30-byte rows, so 106
    // bytes give 3 rows and the last 16 are unused.
    const int height = static_cast<int>(std::min<size_t>(size / rowBytes, 64));
    if (height == 0) return nullptr;
    SDL_Surface* sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, bytesPerPixel * 8, 0, 0, 0, 0);
    if (!sheet) return nullptr;
    // Copied row by row because SDL may pad a surface's rows, making pitch larger than rowBytes.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(sheet->pixels) + y * sheet->pitch, data + y * rowBytes, rowBytes);
    return sheet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int16_t penX = 0, penY = 0;
    SDL_Surface* sheet = sheetOf(data, size, penX, penY);
    if (!sheet) return 0;
    // Noted before LoadSheet receives the surface, which is not touched here afterwards.
    const int sheetWidth = sheet->w, sheetHeight = sheet->h;

    TMonoFontSheet font;
    font.LoadSheet(sheet);
    FUZZ_REQUIRE(font.TextHeight() == sheetHeight);

    std::string all;
    // The counter is an int, as an unsigned char would wrap to 0 and never reach 256.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    for (unsigned char byte : all) {
        if (const TMonoFontSheet::TGlyph* glyph = font.glyphOf(byte)) {
            FUZZ_REQUIRE(glyph->x >= 0 && glyph->w > 0 && glyph->x + glyph->w <= sheetWidth);
            // Glyphs start below the sheet's top row, so a sheet one row high passes with a glyph
            // height of 0.
            FUZZ_REQUIRE(glyph->y == 1 && glyph->h == sheetHeight - 1);
        }
    }
    FUZZ_REQUIRE(font.TextWidth(all) >= 0);

    SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 32, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    FUZZ_REQUIRE(target);
    font.setTarget(target);
    font.setDrawColour(0xFFFFFF);
    font.Draw(penX, penY, all);
    // A null rectangle resets clipping to the whole surface for the second draw.
    SDL_SetClipRect(target, nullptr);
    // The remainder keeps its sign, so x runs from -63 to 63 and text can still start left of the
    // target.
    font.Draw(penX % 64, penY % 32, all);
    SDL_FreeSurface(target);
    return 0;
}
