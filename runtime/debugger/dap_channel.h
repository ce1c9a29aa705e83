// The debugger's connection: one Unix stream socket to the debugger that
// listens at VEXO_DEBUG, carrying Content-Length framed JSON messages.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace vexo::debugger {

using Json = nlohmann::json;

// Connects to the socket at path; false when nothing listens there.
bool connectChannel(const std::string& path);
bool channelOpen();

// Sends one message; a broken connection closes the channel.
void sendMessage(const Json& message);

// The next message: waits at most timeoutMs (negative: until one comes).
// Nothing on a timeout or when the connection is gone.
std::optional<Json> receiveMessage(int timeoutMs);

// A message framed for sending.
std::string framedMessage(const std::string& body);
// Takes the first whole message's body out of the bytes received so far;
// nothing while it is incomplete. A header without a length drops the buffer.
std::optional<std::string> takeFramedMessage(std::string& received);

}  // namespace vexo::debugger
