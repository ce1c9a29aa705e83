// Line-oriented text files opened by number. open hands out 1, 2, 3, ... in
// the order of the calls; a number is never reused, a closed file keeps it.
// Every fault on a file (a number open never returned, a file not open or
// open the other way, a failed read or write) ends the process with one
// message line and a non-zero status.
#pragma once

#include <cstdint>
#include <string>

namespace vexo::host {

// mode, upper-cased: "R" read, "W" create or empty then write, "A" append
// to an existing file; any other mode gives a number whose file is not open.
// A file that cannot be opened ends the process ("ERROR: File not found",
// status 0).
int32_t open(const std::string& name, const std::string& mode);
void close(int32_t file);
// Writes text and a line feed.
void fprint(int32_t file, const std::string& text);
// The next line without its line end (line feed, carriage return and line
// feed, or a lone carriage return); empty at the end of the file.
std::string finput(int32_t file);
bool eof(int32_t file);
// True before a line end, at the end of the file, and for a file not open
// for reading.
bool eoln(int32_t file);

}  // namespace vexo::host
