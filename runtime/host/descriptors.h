// Whole reads and writes on file descriptors, retried across signals, a
// descriptor that closes itself, descriptors passed over a local socket, and
// the start of and wait for a child process. Shared by the file functions,
// the shell, the decoding helper and fusetool.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <cstddef>
#include <span>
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

// A descriptor closed when it goes out of scope.
class OwnedDescriptor {
public:
    OwnedDescriptor() = default;
    explicit OwnedDescriptor(int fd) : fd_(fd) {}
    OwnedDescriptor(OwnedDescriptor&& other) noexcept : fd_(other.release()) {}
    OwnedDescriptor& operator=(OwnedDescriptor&&) = delete;
    ~OwnedDescriptor();
    int get() const { return fd_; }
    int release();
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Sends one message made of the parts, with the descriptor attached
// (SCM_RIGHTS), retried across signals; never raises SIGPIPE. True when the
// whole message went.
bool sendFd(int socket, std::span<const std::span<const std::byte>> parts, int fd);

// One message received from a socket into buffer, with the descriptors sent
// along it (close-on-exec): the first is kept in fd, any others are closed.
struct ReceivedMessage {
    ssize_t size = -1;     // bytes received, 0 when the other end has gone, -1 on an error (errno set)
    int descriptors = 0;   // how many came with it
    OwnedDescriptor fd;
};
// flags as recv(2) takes them (MSG_DONTWAIT); interrupted receives are retried.
ReceivedMessage receiveFd(int socket, std::span<std::byte> buffer, int flags = 0);

// Spawn attributes under which a child starts with every signal at its
// default and none blocked, whatever the runtime's libraries did to theirs.
struct ChildSignals {
    posix_spawnattr_t attributes;
    ChildSignals();
    ~ChildSignals();
    ChildSignals(const ChildSignals&) = delete;
    ChildSignals& operator=(const ChildSignals&) = delete;
};

}  // namespace vexo::host
