/*
 * Wraps the system calls on descriptors, sockets and children so that a signal arriving midway
 * doesn't look like a failure: a call that stops with EINTR is made again. The whole-buffer
 * functions loop over partial transfers, the reading ones through readSome. sendFd and receiveFd
 * carry a descriptor beside the bytes as SCM_RIGHTS control data, and OwnedDescriptor then holds
 * the received one until it is released or destroyed.
 */
#include "host/descriptors.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace vexo::host {

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t put = ::write(fd, at, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        // A short write is no error: if 4 of 10 bytes went, the next round sends the remaining 6
        // from where it stopped.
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
        // An error ends the loop just like the end of the file, so the caller can't tell a cut-off
        // result from a whole one.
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
    // The numbers must be taken upwards: open returns the lowest free one, which is fd only once
    // those below it are filled.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open gives the lowest free number, which is fd itself.
        int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        // A different number comes back when a lower one is still free because its own open
        // failed; the descriptor is then moved to fd.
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
    // Leaving -1 behind keeps the destructor from closing what the caller now owns; the move
    // constructor relies on this.
    int fd = fd_;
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
    // Without these flags the spawn would ignore both signal sets.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

ChildSignals::~ChildSignals() { posix_spawnattr_destroy(&attributes); }

bool sendFd(int socket, std::span<const std::span<const std::byte>> parts, int fd) {
    std::vector<iovec> pieces;
    std::size_t size = 0;
    for (std::span<const std::byte> part : parts) {
        // iovec has no const form, but sendmsg only reads from the pieces.
        pieces.push_back({const_cast<std::byte*>(part.data()), part.size()});
        size += part.size();
    }
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof fd)] = {};
    msghdr message{};
    message.msg_iov = pieces.data();
    message.msg_iovlen = pieces.size();
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    // CMSG_LEN leaves out the padding after the data that CMSG_SPACE counts: 20 against 24 bytes
    // for one int on 64-bit Linux.
    header->cmsg_len = CMSG_LEN(sizeof fd);
    std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
    ssize_t sent;
    do sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(size);
}

ReceivedMessage receiveFd(int socket, std::span<std::byte> buffer, int flags) {
    // Room for more than the one descriptor expected, so that extras are seen and can be closed
    // below.
    constexpr std::size_t mostDescriptors = 4;
    iovec part{buffer.data(), buffer.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(mostDescriptors * sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t size;
    // MSG_CMSG_CLOEXEC marks the descriptors as they arrive, leaving no moment in which a child
    // started by another thread could inherit them.
    do size = ::recvmsg(socket, &message, flags | MSG_CMSG_CLOEXEC);
    while (size < 0 && errno == EINTR);
    int descriptors = 0, first = -1;
    // After a failed receive the control buffer holds nothing to walk through.
    for (cmsghdr* c = size < 0 ? nullptr : CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
        // The length includes the header: 24 bytes less 16 leaves 8, which is two descriptors.
        std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int fd;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            if (descriptors++ == 0) first = fd;
            else ::close(fd);
        }
    }
    return {size, descriptors, OwnedDescriptor(first)};
}

}  // namespace vexo::host
