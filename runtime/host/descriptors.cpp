/*
 * Turns the partial, interruptible POSIX calls into whole operations. writeAll loops over write,
 * while readExactly and readToEnd loop over readSome, which absorbs EINTR for both. The rest
 * guards descriptor numbers and ownership and prepares the signal state of spawned children.
 */
#include "host/descriptors.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace vexo::host {

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t put = ::write(fd, at, size);
        if (put < 0 && errno == EINTR) continue;
        // A write of 0 bytes also counts as failure, since repeating it could loop forever.
        if (put <= 0) return false;
        // A write may take only part: if 100 of 256 bytes went out, the next round offers the 156
        // from byte 100 on.
        at += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

ssize_t readSome(int fd, void* data, std::size_t size) {
    ssize_t got;
    do got = ::read(fd, data, size);
    while (got < 0 && errno == EINTR);
    return got;
}

bool readExactly(int fd, void* data, std::size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        ssize_t got = readSome(fd, at, size);
        // Bytes already read stay in data, so after false its contents are incomplete.
        if (got <= 0) return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::string readToEnd(int fd) {
    std::string output;
    char chunk[65536];
    for (;;) {
        ssize_t got = readSome(fd, chunk, sizeof chunk);
        // An error ends the loop just as the end of the file does, and the caller cannot tell them
        // apart.
        if (got <= 0) break;
        output.append(chunk, static_cast<std::size_t>(got));
    }
    return output;
}

int waitForChild(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

void openMissingStandardDescriptors() {
    // Going upward means the lower numbers are already taken, so a closed fd is the lowest free
    // one when its turn comes.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open gives the lowest free number, which is fd itself.
        int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            ::close(opened);
        }
    }
}

OwnedDescriptor::~OwnedDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

int OwnedDescriptor::release() {
    int fd = fd_;
    // With -1 stored, the destructor closes nothing; closing the descriptor is now the caller's
    // job.
    fd_ = -1;
    return fd;
}

ChildSignals::ChildSignals() {
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    // The two signal sets take effect only when their flags are set.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

ChildSignals::~ChildSignals() { posix_spawnattr_destroy(&attributes); }

}  // namespace vexo::host
