// Every message of the runtime goes to standard output through the C stream
// that Lua's print uses, so their order survives a pipe. Every end of the
// process passes through here.
#pragma once

#include <string_view>

namespace vexo::host {

void writeLine(std::string_view text);
void writeText(std::string_view text);

// One of the runtime's own messages about a failed call (a usage text, an
// engine, file, directory or shell error), written as it is (a line brings
// its own line end). When a call note is installed, it follows on a line
// of its own.
void writeMessage(std::string_view text);
// writeMessage of the text and a line end.
void writeMessageLine(std::string_view text);

// What the start-up installs to say where in the script the failing call
// was; the host knows no script. Not installed: messages stand alone.
void setCallNote(void (*writeCallNote)());

// Exit statuses: the runtime's own faults (start-up, files, the shell, a
// failed C++ operation) end with faultStatus; engine errors, a file not found
// and a close request end as a finished script does.
inline constexpr int faultStatus = 1;
inline constexpr int finishedStatus = 0;

// Runs the finishers (host/finishers.h) in their order, flushes standard
// output and ends the process: with status, or with faultStatus when a
// finisher failed. The only place the runtime ends.
[[noreturn]] void endProcess(int status);

// The one fatal end: writes text as a message (writeMessage; nothing for
// an empty text), then endProcess(status).
[[noreturn]] void fatalEnd(std::string_view text, int status);

// The end for a termination signal: the finishers run, then the signal is
// raised again with its default action, so the parent sees what ended it.
[[noreturn]] void endBySignal(int signalNumber);

// For an exit that passes the runtime by (Lua's os.exit calls exit()):
// registers the hook that runs the finishers on the way out.
void finishOnExit();

}  // namespace vexo::host
