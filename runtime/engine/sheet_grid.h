// A sheet image cut into a grid of equal cells, numbered from 0 in reading
// order: along a line of `rows` cells, then on to the next line. Bitmap fonts,
// tilesets and animation frames all cut their sheets this way.
#pragma once

#include <cstdint>

namespace vexo::engine {

// The cell size for a sheet side of `size` pixels cut into `count` cells:
// rounded to nearest, halves to even.
int32_t cellSize(int32_t size, int32_t count);

// The 0-based column and line of cell `index` on a grid `rows` cells wide.
struct GridCell {
    int32_t column, line;
};
GridCell gridCell(int32_t index, int32_t rows);

}  // namespace vexo::engine
