/*
 * Draws text and tiles from sheets cut into equal cells. bmpfont and loadbmpfont append to one
 * table, and the index they return is what the drawing, input and size calls look up. The face
 * string becomes a byte-to-cell table once, at creation, so drawing never searches it. Sheets from
 * loadbmpfont belong to the table until releaseFontSheets, while a script's sheet is only
 * borrowed.
 */
#include "engine/bitmapfonts.h"

#include <vector>

#include "engine/engine_error.h"
#include "engine/images.h"
#include "engine/line_input.h"
#include "engine/live_handles.h"
#include "engine/sheet_grid.h"
#include "host/numbers.h"

namespace vexo::engine {

namespace {

struct TBitmapFont {
    SDL_Surface* sheet = nullptr;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    std::string face;
    int32_t lines = 0;
    int32_t rows = 0;
    bool engineSheet = false;  // loaded by the engine, which frees it
    TFaceCells cells{};        // for each byte, the 0-based cell the face names last, or -1
};

// Numbered by their index from 0; entries are only appended, and
// closewindow empties the table.
std::vector<TBitmapFont> fontTable;

int32_t addEntry(SDL_Surface* sheet, int32_t lines, int32_t rows, const std::string& face, bool engineSheet) {
    TBitmapFont entry;
    entry.sheet = sheet;
    // rows counts the cells across and lines the cells down, so the width is divided by rows and
    // the height by lines.
    entry.cellWidth = cellSize(imagewidth(sheet), rows);
    entry.cellHeight = cellSize(imageheight(sheet), lines);
    entry.face = face;
    entry.lines = lines;
    entry.rows = rows;
    entry.engineSheet = engineSheet;
    entry.cells = faceCells(face);
    fontTable.push_back(std::move(entry));
    return static_cast<int32_t>(fontTable.size() - 1);
}

// A freed sheet is drawn no more; its entries keep their cell sizes.
void forgetSheet(SDL_Surface* sheet) {
    for (TBitmapFont& entry : fontTable)
        if (entry.sheet == sheet) entry.sheet = nullptr;
}

const TBitmapFont& entryNumbered(int32_t fontnumber) {
    if (fontnumber < 0 || static_cast<std::size_t>(fontnumber) >= fontTable.size()) engineError(errBmpFont);
    return fontTable[static_cast<std::size_t>(fontnumber)];
}

}  // namespace

TFaceCells faceCells(const std::string& face) {
    TFaceCells cells;
    cells.fill(-1);
    // A later occurrence overwrites an earlier one: the face "ABA" gives A cell 2 and B cell 1.
    // The cast keeps bytes above 127 from becoming negative indices.
    for (std::size_t p = 0; p < face.size(); ++p) cells[static_cast<unsigned char>(face[p])] = static_cast<int32_t>(p);
    return cells;
}

int32_t bmpfont(SDL_Surface* image, int32_t lines, int32_t rows, const std::string& fontface) {
    requireWindow();
    if (lines < 1 || rows < 1) return -1;
    watchImageRelease(forgetSheet);
    return addEntry(image, lines, rows, fontface, false);
}

int32_t loadbmpfont(const std::string& filename, int32_t lines, int32_t rows, const std::string& fontface) {
    requireWindow();
    if (lines < 1 || rows < 1) return -1;
    return addEntry(loadimage(filename), lines, rows, fontface, true);
}

void bmptext(int32_t x, int32_t y, const std::string& textstr, int32_t fontnumber) {
    const TBitmapFont& font = entryNumbered(fontnumber);
    // Only a space at the very end of the face makes spaces drawable; otherwise they just move x
    // on.
    bool drawsSpaces = !font.face.empty() && font.face.back() == ' ';
    // Kept from one character to the next: a byte the face lacks repeats the last cell found. With
    // the face "AB", the text "?A?" leaves a gap, then draws cell 0 twice.
    int32_t found = -1;
    for (unsigned char ch : textstr) {
        if (font.cells[ch] >= 0) found = font.cells[ch];
        bool skipped = ch == ' ' && !drawsSpaces;
        if (!skipped && found >= 0) {
            GridCell cell = gridCell(found, font.rows);
            int32_t sheetX = static_cast<int32_t>(int64_t{cell.column} * font.cellWidth);
            int32_t sheetY = static_cast<int32_t>(int64_t{cell.line} * font.cellHeight);
            drawimage(sheetX, sheetY, font.cellWidth, font.cellHeight, x, y, font.sheet);
        }
        x = host::wrappingAdd(x, font.cellWidth);
    }
}

std::string bmpinput(int32_t x, int32_t y, int32_t maxlen, int32_t fontnumber) {
    refuseInputOnImage();
    const TBitmapFont& font = entryNumbered(fontnumber);
    int32_t w = font.cellWidth, h = font.cellHeight;
    // The callbacks hold the font number and copied sizes, not the entry itself, because a
    // reference into the table dies when the table grows.
    LineInputStyle style{
        [w](const std::string&) { return w; },
        [fontnumber](int32_t atX, int32_t atY, const std::string& text) { bmptext(atX, atY, text, fontnumber); },
        [w, h](int32_t cx, int32_t cy) { drawCellCursor(cx, cy, w, h); },
    };
    return runLineInput(x, y, maxlen, style);
}

int32_t fontwidth(int32_t fontnumber) { return entryNumbered(fontnumber).cellWidth; }

int32_t fontheight(int32_t fontnumber) { return entryNumbered(fontnumber).cellHeight; }

void releaseFontSheets() {
    for (TBitmapFont& entry : fontTable)
        if (entry.engineSheet) releaseImage(entry.sheet);
    fontTable.clear();
}

}  // namespace vexo::engine
