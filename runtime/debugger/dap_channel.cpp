/*
 * Carries JSON messages over one Unix stream socket. A stream has no message borders, so arriving
 * bytes gather in a buffer until takeFramedMessage can cut a whole message from it. Sending and
 * receiving share the one descriptor; when either finds the connection broken, the channel closes
 * and later sends do nothing.
 */
#include "debugger/dap_channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vexo::debugger {

namespace {

int channel = -1;
std::string received;

constexpr std::string_view lengthField = "Content-Length:";

void closeChannel() {
    if (channel >= 0) close(channel);
    channel = -1;
}

// True means look at the buffer again, not that bytes came: an interrupted wait gives true as
// well. False is a timeout, an error or a closed connection.
bool readMore(int timeoutMs) {
    pollfd ready{channel, POLLIN, 0};
    int n = poll(&ready, 1, timeoutMs);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    char bytes[4096];
    ssize_t got = recv(channel, bytes, sizeof bytes, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    // recv gives 0 when the other side has closed the stream.
    if (got <= 0) {
        closeChannel();
        return false;
    }
    received.append(bytes, static_cast<std::size_t>(got));
    return true;
}

}  // namespace

std::string framedMessage(const std::string& body) {
    // The length counts the bytes of the body, not its characters, and leaves out the header.
    return std::string(lengthField) + " " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::optional<std::string> takeFramedMessage(std::string& bytes) {
    std::size_t headerEnd = bytes.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return std::nullopt;
    std::size_t field = bytes.find(lengthField);
    if (field == std::string::npos || field > headerEnd) {
        bytes.erase(0, headerEnd + 4);
        return std::nullopt;
    }
    std::size_t length = std::strtoul(bytes.c_str() + field + lengthField.size(), nullptr, 10);
    std::size_t bodyStart = headerEnd + 4;
    // The body hasn't arrived in full, so the bytes stay untouched for the next try. Subtracting
    // on the left avoids the overflow that adding a huge length to bodyStart could cause.
    if (bytes.size() - bodyStart < length) return std::nullopt;
    std::string body = bytes.substr(bodyStart, length);
    // Bytes behind the body belong to the next message and stay in the buffer.
    bytes.erase(0, bodyStart + length);
    return body;
}

bool connectChannel(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path as long as the field is refused too, as the terminating zero needs a place.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    channel = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (channel < 0) return false;
    if (connect(channel, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closeChannel();
        return false;
    }
    return true;
}

bool channelOpen() { return channel >= 0; }

void sendMessage(const Json& message) {
    if (channel < 0) return;
    // With the replace handler, text that isn't valid UTF-8 gets replacement characters; the
    // default would throw, and script values can hold any bytes.
    std::string bytes = framedMessage(message.dump(-1, ' ', false, Json::error_handler_t::replace));
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a closed connection an error here instead of a SIGPIPE that would end
        // the program. One send may take only part of the bytes, hence the loop.
        ssize_t n = send(channel, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            closeChannel();
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

std::optional<Json> receiveMessage(int timeoutMs) {
    for (;;) {
        // The buffer is looked at before the socket, so messages already received are still
        // delivered after the channel has closed.
        if (auto body = takeFramedMessage(received)) {
            Json message = Json::parse(*body, nullptr, false);
            if (!message.is_discarded()) return message;
            // A body that isn't valid JSON is skipped, and the next message is tried.
            continue;
        }
        if (channel < 0 || !readMore(timeoutMs)) return std::nullopt;
        // Only the first wait may take the full time; after it, only bytes already there are read.
        // A negative timeout stays as it is and goes on waiting.
        if (timeoutMs > 0) timeoutMs = 0;
    }
}

}  // namespace vexo::debugger
