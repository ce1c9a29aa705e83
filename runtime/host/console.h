// Every message of the runtime goes to standard output through the C stream
// that Lua's print uses, so their order survives a pipe.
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

// Flushes standard output and ends the process.
[[noreturn]] void endProcess(int status);

// Exit statuses: the runtime's own faults (start-up, files, the shell, a
// failed C++ operation) end with faultStatus; engine errors, a file not found
// and a close request end as a finished script does.
inline constexpr int faultStatus = 1;
inline constexpr int finishedStatus = 0;

enum class WindowAtEnd : bool { kept, closed };

// The engine's routine that closes the window; the host knows no window of
// its own. Installed once a window opens.
void setWindowCloser(void (*closeWindow)());

// The one fatal end: writes text as a message (writeMessage; nothing for
// an empty text),
// closes the window when asked and one is installed, flushes standard output
// and exits with status. Buffered file records reach their files on the way.
[[noreturn]] void fatalEnd(std::string_view text, int status, WindowAtEnd window = WindowAtEnd::kept);

}  // namespace vexo::host
