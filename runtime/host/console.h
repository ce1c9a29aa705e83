// Every message of the runtime goes to standard output through the C stream
// that Lua's print uses, so their order survives a pipe. Every end of the
// process passes through here.
#pragma once

#include <string>
#include <string_view>

namespace vexo::host {

void writeLine(std::string_view text);
void writeText(std::string_view text);

// One of the runtime's own messages about a failed call (a usage text, an
// engine, file, directory or shell error), written as it is (a line brings
// its own line end). Its notes follow: on standard error the file it
// concerns with the reason and the script position ("art/ship.png: No such
// file or directory (game.lua:29)"), or else the call's position as a line
// of Lua's tracebacks; on standard output that line when the start-up asks
// for it there (the IDE does).
void writeMessage(std::string_view text);
// writeMessage of the text and a line end.
void writeMessageLine(std::string_view text);

// A line of help (a hint after a script error at `position`, "g.lua:12")
// where the notes go: on standard error as it is; on standard output (the
// IDE's pane) after the position, so the IDE's link and jump reach it; none
// when the notes are turned off.
void writeHint(std::string_view line, std::string_view position);

// The file the next message concerns and why it failed, for its note.
void aboutFile(std::string_view name, std::string_view reason);

// Where the script made the failing call: "g.lua:12" (short) or the line
// "g.lua:12: in function 'f'\n"; empty when no script call is running.
// Installed by the start-up, as the host knows no script; with
// PositionNotes::none no note is written at all.
using ScriptPosition = std::string (*)(bool traceback);
enum class PositionNotes { none, onStandardError, onStandardOutput };
void setScriptPosition(ScriptPosition position, PositionNotes notes);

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
