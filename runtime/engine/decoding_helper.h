// The runtime's side of the decoding helper: one long-lived process, started
// from the runtime's own executable on the first load, that decodes image,
// sound and music files so that a decoder crashing, hanging or running out
// of memory on a damaged file costs only that load. The helper is restarted
// on the next load after it died or overran the time limit.
#pragma once

#include <cstdint>
#include <string>

#include "decoding/protocol.h"

namespace vexo::engine {

struct DecodedFile {
    int result = -1;  // the helper's memfd, holding the decoded data until the next load; -1 on failure
    // The same data mapped into this process, or nullptr on failure. After
    // the next load it may hold other data, or zeros, but stays readable.
    const uint8_t* data = nullptr;
    decoding::Reply reply{};
};

struct MixerFormat {
    int32_t frequency = 0;
    uint32_t format = 0;
    int32_t channels = 0;
};

// Opens the file (a regular file no larger than the helper reads; anything
// else fails at once) and has the helper decode it. An empty result when the
// file cannot be opened or decoded, or the helper fails or overruns.
DecodedFile decodeInHelper(decoding::Kind kind, const std::string& path, const MixerFormat& mixer = {});

// Kills and reaps the helper, if one runs; a later load starts a new one. The
// helper is stopped so at exit in any case (and dies with the process when
// it is killed).
void stopDecodingHelper();

// Reads size bytes from offset 0 of the result into data; false when it
// holds fewer or the load failed.
bool readResult(const DecodedFile& decoded, void* data, int64_t size);

}  // namespace vexo::engine
