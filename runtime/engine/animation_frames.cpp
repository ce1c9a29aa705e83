/*
 * Frames are numbered from 1 to lines * rows, with 0 for standing still, and these functions
 * handle the numbers alone, without touching a surface.
 */
#include "engine/animation_frames.h"

#include "engine/sheet_grid.h"

namespace vexo::engine {

bool validFrameGrid(int32_t lines, int32_t rows) {
    return lines > 0 && rows > 0 && int64_t{lines} * rows <= INT32_MAX;
}

int32_t frameExtent(int32_t sheetExtent, int32_t parts) {
    return cellSize(sheetExtent, parts);
}

int32_t startFrame(int32_t frames, int32_t direction) {
    if (direction > 0) return 1;
    if (direction < 0) return frames;
    return 0;
}

void stepAnimation(double& timer, int32_t& frame, int32_t speed, int32_t direction, int32_t frames) {
    timer += speed / 100.0;
    if (timer < 1.0) return;
    timer = 0.0;
    // Widened so that a large direction cannot overflow; with 8 frames, frame 7 and direction 2
    // give 9, which restarts at 1.
    int64_t next = int64_t{frame} + direction;
    if (direction > 0) frame = next > frames ? 1 : static_cast<int32_t>(next);
    if (direction < 0) frame = next < 1 ? frames : static_cast<int32_t>(next);
}

FrameCell frameCell(int32_t frame, int32_t lines, int32_t rows) {
    if (frame < 1) return {0, 0};
    GridCell cell = gridCell(frame - 1, rows);
    return {cell.column, cell.line % lines};
}

}  // namespace vexo::engine
