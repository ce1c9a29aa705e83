// The decoding helper's own side: the process the runtime starts from its
// own executable (see decoding_helper.h) serves requests until the runtime
// closes its end of the socket.
#pragma once

namespace vexo::engine {

// This process was started as the decoding helper.
bool isDecodingHelper(int argc, char** argv);

// Enters the sandbox and serves requests; returns the exit status.
int serveDecoding(int argc, char** argv);

}  // namespace vexo::engine
