// Bitmap fonts and tilesets: a sheet image cut into a grid of equal cells,
// and a face string naming the character of each cell in reading order.
// Both live in the one font table and share its numbering.
#pragma once

#include <SDL/SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/sheet_grid.h"

namespace vexo::engine {

// A new entry on the script's image (which stays the script's; once it is
// freed the entry draws nothing) and its number; tileset is the same
// operation. A null image gives an entry with cells of
// size 0 that draws nothing. -1, and no entry, for lines or rows below 1.
int32_t bmpfont(SDL_Surface* image, int32_t lines, int32_t rows, const std::string& fontface);

// A new entry on a sheet loaded from the file as loadimage loads it (the
// engine owns that sheet) and its number; loadtileset is the same operation.
// -1, and no entry, for lines or rows below 1.
int32_t loadbmpfont(const std::string& filename, int32_t lines, int32_t rows, const std::string& fontface);

// Draws the text's cells side by side from (x, y) on the drawing destination;
// drawtile is the same operation. Engine error -7 for a number that is no entry.
void bmptext(int32_t x, int32_t y, const std::string& textstr, int32_t fontnumber);

// The line typed at (x, y), at most maxlen characters, drawn with the font.
std::string bmpinput(int32_t x, int32_t y, int32_t maxlen, int32_t fontnumber);

int32_t fontwidth(int32_t fontnumber);
int32_t fontheight(int32_t fontnumber);

// Frees the sheets the engine loaded, first to last, and empties the table.
void releaseFontSheets();

// For each byte, the 0-based cell the face names last, or -1.
using TFaceCells = std::array<int32_t, 256>;

// The 0-based cell the face names for each byte (its last occurrence), or -1.
TFaceCells faceCells(const std::string& face);

}  // namespace vexo::engine
