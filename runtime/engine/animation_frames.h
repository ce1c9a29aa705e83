// The arithmetic of sprite animations: frame sizes, the starting frame, the
// step redraw makes, and where a frame lies on its sheet.
#pragma once

#include <cstdint>

namespace vexo::engine {

// A sheet of lines by rows cells that can be numbered in 32 bits.
bool validFrameGrid(int32_t lines, int32_t rows);

// The frame size along a sheet side: its cellSize (sheet_grid.h).
int32_t frameExtent(int32_t sheetExtent, int32_t parts);

// 1 running forwards, the last frame running backwards, 0 standing still.
int32_t startFrame(int32_t frames, int32_t direction);

// One redraw: the timer gains speed hundredths; once it is full it empties
// (the excess is lost) and the frame moves by direction, restarting at the
// first or last frame when it leaves 1 .. frames.
void stepAnimation(double& timer, int32_t& frame, int32_t speed, int32_t direction, int32_t frames);

// The 0-based cell of a frame: frames run along a line, then on to the next
// line. Frame 0 is the first cell.
struct FrameCell {
    int32_t column, line;
};
FrameCell frameCell(int32_t frame, int32_t lines, int32_t rows);

}  // namespace vexo::engine
