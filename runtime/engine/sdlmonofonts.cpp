/*
 * Turns a glyph sheet into a table of rectangles at load, then copies text from it pixel by pixel
 * in one colour. Loading drops the old sheet, scans the marker row and resets the drawing colour,
 * so a colour set before a load is lost. Draw and TextWidth look bytes up through glyphOf and
 * advance by the same step, so drawn and measured widths agree. The target is only borrowed and
 * must stay valid while it is set.
 */
#include "engine/sdlmonofonts.h"

#include <algorithm>
#include <cstring>

#include "engine/decoded_pictures.h"
#include "engine/pixels.h"
#include "host/directories.h"

namespace vexo::engine {

namespace {

// Does no bounds check: the caller has locked the surface and clipped x and y. Three-byte pixels
// are stored lowest byte first.
void writeRaw(SDL_Surface* surface, int64_t x, int64_t y, uint32_t value) {
    uint8_t* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
    switch (surface->format->BytesPerPixel) {
        case 1: p[0] = static_cast<uint8_t>(value); break;
        case 2: { uint16_t v = static_cast<uint16_t>(value); std::memcpy(p, &v, 2); break; }
        case 3:
            p[0] = static_cast<uint8_t>(value);
            p[1] = static_cast<uint8_t>(value >> 8);
            p[2] = static_cast<uint8_t>(value >> 16);
            break;
        case 4: std::memcpy(p, &value, 4); break;
        default: break;
    }
}

}  // namespace

TMonoFontSheet::~TMonoFontSheet() { clear(); }

void TMonoFontSheet::clear() {
    SDL_FreeSurface(sheet_);
    sheet_ = nullptr;
    // Without this, a new sheet with fewer runs would keep glyphs of the old one.
    glyphs_.fill(std::nullopt);
}

void TMonoFontSheet::Load(const std::string& fileName) {
    LoadSheet(host::fileexists(fileName) ? decodeImageFile(fileName) : nullptr);
}

void TMonoFontSheet::LoadSheet(SDL_Surface* sheet) {
    clear();
    sheet_ = sheet;
    if (!sheet_) return;
    scanMarkerRow();
    drawColour_ = SDL_MapRGB(sheet_->format, 0, 0, 0);
}

void TMonoFontSheet::scanMarkerRow() {
    // If the lock fails the font has a sheet but no glyphs: text draws nothing and has width 0.
    if (SDL_LockSurface(sheet_) != 0) return;
    PixelView view(sheet_);
    const int32_t width = sheet_->w;
    const uint32_t magenta = SDL_MapRGB(sheet_->format, 255, 0, 255);
    auto isMarker = [&](int32_t x) { return view.contains(x, 0) && view.raw(x, 0) == magenta; };

    int32_t x = 0;
    int i = 0;
    while (x < width && i < glyphSlots) {
        while (x < width && !isMarker(x)) ++x;
        if (x >= width) break;
        int32_t length = 0;
        while (isMarker(x + length)) ++length;
        // With magenta at columns 0-1 and 3-5, the first glyph gets x 0 and width 2, the scan
        // resumes at 3, and the second gets x 3 and width 3.
        glyphs_[i++] = TGlyph{x, 1, length, sheet_->h - 1};
        // The extra 1 skips the pixel that ended the run, already known not to be a marker.
        x += length + 1;
    }

    // The background is the pixel after the first run. Without one (no run,
    // or a first run reaching the right edge) it is the first marker-row pixel
    // that is not magenta; on an all-magenta row, the top-left glyph pixel.
    const std::optional<TGlyph>& first = glyphs_[0];
    if (first && first->x + first->w < width) {
        keyColour_ = view.raw(first->x + first->w, 0);
    } else {
        int32_t plain = 0;
        while (plain < width && isMarker(plain)) ++plain;
        if (plain < width) keyColour_ = view.raw(plain, 0);
        else if (view.contains(0, 1)) keyColour_ = view.raw(0, 1);
        else keyColour_ = magenta;
    }
    SDL_UnlockSurface(sheet_);
    SDL_SetColorKey(sheet_, SDL_SRCCOLORKEY, keyColour_);
}

const TMonoFontSheet::TGlyph* TMonoFontSheet::glyphOf(unsigned char byte) const {
    if (byte < firstCharacter || byte > lastCharacter) return nullptr;
    const std::optional<TGlyph>& glyph = glyphs_[byte - firstCharacter];
    return glyph ? &*glyph : nullptr;
}

void TMonoFontSheet::Draw(int32_t x, int32_t y, const std::string& text) {
    if (!target_ || !sheet_ || text.empty()) return;
    if (SDL_LockSurface(target_) != 0) return;
    if (SDL_LockSurface(sheet_) != 0) {
        // The target is already locked here, so it must be released before giving up.
        SDL_UnlockSurface(target_);
        return;
    }
    const PixelView source(sheet_);
    const SDL_Rect& clip = target_->clip_rect;
    const int64_t left = clip.x, right = int64_t{clip.x} + clip.w;
    const int64_t top = clip.y, bottom = int64_t{clip.y} + clip.h;
    // Kept in 64 bits, as are the clip edges, so a start near the 32-bit limit plus glyph widths
    // cannot overflow.
    int64_t pen = x;
    for (unsigned char byte : text) {
        // The pen only moves right, so no later glyph could be visible.
        if (pen >= right) break;
        const TGlyph* glyph = glyphOf(byte);
        if (!glyph) continue;
        // Cuts the glyph to the clip rectangle before the loops: with left 10, pen 7 and a width
        // of 5, only columns 3 and 4 are drawn, at 10 and 11. A glyph wholly outside gives an
        // empty range but still moves the pen.
        const int64_t fromX = std::max<int64_t>(0, left - pen), toX = std::min<int64_t>(glyph->w, right - pen);
        const int64_t fromY = std::max<int64_t>(0, top - y), toY = std::min<int64_t>(glyph->h, bottom - y);
        for (int64_t gy = fromY; gy < toY; ++gy) {
            for (int64_t gx = fromX; gx < toX; ++gx) {
                const int64_t sx = glyph->x + gx, sy = glyph->y + gy;
                if (!source.contains(sx, sy) || source.raw(sx, sy) == keyColour_) continue;
                writeRaw(target_, pen + gx, y + gy, drawColour_);
            }
        }
        pen += int64_t{glyph->w} + 1;
    }
    SDL_UnlockSurface(sheet_);
    SDL_UnlockSurface(target_);
}

int32_t TMonoFontSheet::TextWidth(const std::string& text) const {
    int64_t width = 0;
    for (unsigned char byte : text)
        if (const TGlyph* glyph = glyphOf(byte)) width += int64_t{glyph->w} + 1;
    return static_cast<int32_t>(width);
}

int32_t TMonoFontSheet::TextHeight() const { return sheet_ ? sheet_->h : 0; }

}  // namespace vexo::engine
