// What the runtime takes from its decoding helper: the memory the results
// come in, and replies only where they answer the request.
#pragma once

#include <cstdint>

#include "decoding/protocol.h"
#include "host/descriptors.h"

namespace vexo::engine {

// The largest result one memfd can hold: the largest picture or samples.
inline constexpr int64_t resultCapacity = std::max(decoding::maxPictureBytes, decoding::maxSampleBytes);

// A memfd of resultCapacity bytes sealed at that size for good (it can be
// neither shrunk nor grown, and no other seal can be added), so a mapping of
// it can never fault, whatever the helper does to it; empty when the seals
// cannot be set or do not hold.
host::OwnedDescriptor sealedResultFile();

// The reply answers the request: same serial and kind, a plain yes or no,
// and for a yes a result that fits what was asked: a picture loadimage can
// return, held whole in its bytes; or whole sample frames of the requested
// format, no more than a sound may have.
bool replyAnswers(const decoding::Request& request, const decoding::Reply& reply);

// Prints one warning line, the first time a reply says the kernel lacks
// part of the sandbox (Landlock, seccomp): the helper then runs without it.
void warnOfSandboxGaps(uint32_t gaps);

}  // namespace vexo::engine
