// What a PCX file's header promises and whether its body keeps it. Both PCX
// readers (SDL_image's and FreeImage's) trust the header: given lines
// shorter than the picture is wide they read past their line buffers, and
// given a body cut short they decode what their buffers held before; either
// way the pixels would depend on what was decoded earlier.
#pragma once

#include "decoding/image_stream.h"

namespace vexo::decoding {

// The header's lines hold its picture's width, and the body holds every
// line (run-length encoded or not; a run ends at the end of its line, as
// the readers take it).
bool pcxBodyWhole(Bytes bytes);

}  // namespace vexo::decoding
