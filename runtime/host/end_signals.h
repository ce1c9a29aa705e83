// SIGTERM, SIGINT and SIGHUP end the runtime in order wherever the script
// is. The handler only notes the signal and asks the script to stop at its
// next instruction; the places that wait (sleeps, loads) look at the note
// and end there.
#pragma once

#include <cstdint>

namespace vexo::host {

void installEndSignals();

// What the start-up installs to stop the running script at its next
// instruction; it runs inside the signal handler.
void setScriptInterrupt(void (*interrupt)());

// Ends the process (endBySignal) when a termination signal has come.
void endIfSignalled();

// Sleeps for ms milliseconds; a termination signal ends the process at once.
void pauseFor(uint32_t ms);

}  // namespace vexo::host
