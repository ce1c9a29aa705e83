// The work a process still has to finish when it ends, whichever way it
// ends, in one fixed order.
#pragma once

#include <cstddef>

namespace vexo::host {

// The order the steps run in: records reach their files before anything
// else, so the recording and the film that follow describe a run whose
// files are complete; the decoding helper stops before the window closes,
// and the window before the sound device; an attached debugger hears last
// that the run is over.
enum class Finisher : std::size_t { bufferedRecords, recording, film, decodingHelper, window, audio, debugger };
inline constexpr std::size_t finisherCount = 7;

// A step returns false when its work could not be finished; it has written
// its own line saying why.
using FinishStep = bool (*)();

// Installs (or replaces) the step in its place. The steps belong to the
// process that installed them: a forked child runs none of them.
void setFinisher(Finisher place, FinishStep step);

// Runs every installed step once, in order, each even when one before it
// failed; true when all succeeded. A step that ends the process itself
// (a fatal end while it works) leaves the later ones to that end.
bool runFinishers();

}  // namespace vexo::host
