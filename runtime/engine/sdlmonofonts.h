// A proportional single-colour font read from a glyph sheet.
//
// Row 0 of the sheet is a marker row: each run of magenta pixels (255, 0, 255)
// marks one glyph, its first column the glyph's x and its length the glyph's
// width; runs are taken left to right for the printable ASCII characters
// from space to tilde. A glyph covers rows 1 to the bottom of its columns.
// The marker-row pixel right after the first run gives the sheet's background
// (key) colour; every other glyph pixel is drawn in one colour.
#pragma once

#include <SDL/SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vexo::engine {

class TMonoFontSheet {
public:
    struct TGlyph {
        int32_t x, y, w, h;
    };

    // Runs in the marker row beyond this many are ignored.
    static constexpr int glyphSlots = 113;
    static constexpr int firstCharacter = 32;  // space
    static constexpr int lastCharacter = 126;  // tilde

    TMonoFontSheet() = default;
    explicit TMonoFontSheet(const std::string& fileName) { Load(fileName); }
    ~TMonoFontSheet();
    TMonoFontSheet(const TMonoFontSheet&) = delete;
    TMonoFontSheet& operator=(const TMonoFontSheet&) = delete;

    // Replaces sheet and glyphs with those of the file; a file that is missing
    // or no readable image leaves the font without a sheet.
    void Load(const std::string& fileName);

    // Replaces sheet and glyphs with those of the picture, which the font
    // then owns; nullptr leaves the font without a sheet.
    void LoadSheet(SDL_Surface* sheet);

    // Writes the text's glyph pixels into the target, left-aligned at (x, y),
    // inside the target's clip rectangle. A byte without a glyph takes no space.
    void Draw(int32_t x, int32_t y, const std::string& text);

    // The sum of (glyph width + 1) over the text's bytes that have a glyph.
    int32_t TextWidth(const std::string& text) const;

    // The sheet's full height, marker row included; 0 without a sheet.
    int32_t TextHeight() const;

    // The glyph of a byte, or nullptr when it has none.
    const TGlyph* glyphOf(unsigned char byte) const;

    SDL_Surface* sheet() const { return sheet_; }
    uint32_t keyColour() const { return keyColour_; }

    // The raw pixel value, in the target's format, written for glyph pixels.
    void setDrawColour(uint32_t value) { drawColour_ = value; }
    void setTarget(SDL_Surface* target) { target_ = target; }
    SDL_Surface* target() const { return target_; }

private:
    void clear();
    void scanMarkerRow();

    SDL_Surface* sheet_ = nullptr;
    std::array<std::optional<TGlyph>, glyphSlots> glyphs_{};
    uint32_t keyColour_ = 0;
    uint32_t drawColour_ = 0;
    SDL_Surface* target_ = nullptr;
};

}  // namespace vexo::engine
