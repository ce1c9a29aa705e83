#include "engine/sheet_grid.h"

#include "host/numbers.h"

namespace vexo::engine {

int32_t cellSize(int32_t size, int32_t count) { return host::round(static_cast<double>(size) / count); }

GridCell gridCell(int32_t index, int32_t rows) { return {index % rows, index / rows}; }

}  // namespace vexo::engine
