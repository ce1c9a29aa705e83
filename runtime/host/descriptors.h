// Whole reads and writes on file descriptors, retried across signals, and the
// wait for a child process. Shared by the file functions, the shell, the
// image decoder and fusetool.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace vexo::host {

// Writes every byte; false (errno set) on the first failed write.
bool writeAll(int fd, const void* data, std::size_t size);

// Reads exactly size bytes; false on an error or an end of file before them.
bool readExactly(int fd, void* data, std::size_t size);

// Reads until the end of the file (or an error) and returns what came.
std::string readToEnd(int fd);

// One read, retried while a signal interrupts it; as read(2) otherwise.
ssize_t readSome(int fd, void* data, std::size_t size);

// Waits for the child to end and returns its wait status.
int waitForChild(pid_t child);

// Opens /dev/null on each of standard input, output and error that is
// closed, so no file opened later takes its number and receives console
// text meant for it.
void openMissingStandardDescriptors();

}  // namespace vexo::host
