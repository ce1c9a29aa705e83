// A run of a fixed number of frames, for tests and the examples' gallery.
// VEXO_FRAME_LIMIT=N: after the Nth frame shown the script is asked to stop
// as a player asks, by an Escape key press; a script that shows a frame
// after that anyway is ended there, as a finished script ends.
// VEXO_FRAME_SHOT=file.bmp: the screen is saved to the file as the window
// closes (closewindow, or the end of the program).
#pragma once

namespace vexo::engine {

// Reads the variables before the script runs (the file's name is taken from
// the directory the runtime started in). A limit that is no whole number
// from 1 to 999999999 ends the process with one line and the fault status.
void startFrameLimit();

// After each frame redraw shows: the Escape at the limit, the end past it.
void frameLimitStep();

// Saves the screen to VEXO_FRAME_SHOT, when it is set; the window is open.
void saveFrameShot();

}  // namespace vexo::engine
