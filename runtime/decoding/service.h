// The decoding helper's own side: the process the runtime starts from its
// own executable (see engine/decoding_helper.h) enters its sandbox and serves
// requests until the runtime closes its end of the socket.
#pragma once

#include "decoding/image_stream.h"
#include "decoding/protocol.h"

namespace vexo::decoding {

// This process was started as the decoding helper.
bool isDecodingHelper(int argc, char** argv);

// What a test build adds to the work of each request: beforeDecoding gets
// the file's bytes and returns the bytes to decode; beforeReply gets the
// file's bytes, the result memfd and the reply once the result is written.
struct ServiceHooks {
    Bytes (*beforeDecoding)(Bytes file) = nullptr;
    void (*beforeReply)(Bytes file, int resultFile, Reply& reply) = nullptr;
};

// Enters the sandbox and serves requests; returns the exit status.
int serveDecoding(int argc, char** argv, const ServiceHooks& hooks = {});

}  // namespace vexo::decoding
