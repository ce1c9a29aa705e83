// Filming what the window shows. VEXO_CAPTURE=film.gif writes every frame a
// redraw shows to an animated GIF with the real frame delays; any other name
// is a folder (made if missing) that gets one PNG a frame, frame00001.png
// onwards. VEXO_CAPTURE_FRAMES bounds the frames written (600 by default).
// The film is finished when the process exits, whichever way it ends.
#pragma once

#include <cstdint>

namespace vexo::engine {

inline constexpr uint32_t defaultFilmFrames = 600;
inline constexpr uint32_t mostFilmFrames = 1000000;

// Reads the variables and opens the film, before the script runs (names are
// taken from the directory the runtime started in). A fault ends the process
// with one line and the runtime's fault status.
void startCapture();

inline bool capturing = false;

// The frame about to be shown; redraw's share of filming.
void captureFrame();
inline void frameToFilm() {
    if (capturing) captureFrame();
}

}  // namespace vexo::engine
