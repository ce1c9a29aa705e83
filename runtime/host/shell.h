// Running an external program and capturing what it prints, without a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexo::host {

// Words separated by runs of spaces, tabs, carriage returns and line feeds.
// A quote (' or ") opens a part running to the next quote of the same kind,
// which may hold separators; a word that begins and ends with the same
// quote loses those two quotes, other quotes stay.
std::vector<std::string> splitCommandWords(std::string_view command);

// The file that runs for program: a name starting with "/" as it is, any
// other name looked up along the directories of searchPath (colon-separated;
// an empty entry is the working directory). Empty when nothing executable
// is found.
std::string findProgram(const std::string& program, std::string_view searchPath);

// The lines of output (ended by line feeds, carriage-return-line-feed pairs
// or lone carriage returns), each followed by one line feed.
std::string joinOutputLines(std::string_view output);

// Runs the command's program on PATH with empty standard input and standard
// error discarded; returns its standard output re-joined by joinOutputLines.
// An empty command or a missing program ends the process with one message
// line and a non-zero status.
std::string system(const std::string& command);

}  // namespace vexo::host
