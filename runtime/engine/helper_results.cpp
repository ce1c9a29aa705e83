/*
 * Prepares the memory for a helper's results and judges its replies by the request that was sent,
 * so that sizes are worked out here before a result is accepted.
 */
#include "engine/helper_results.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "decoding/picture.h"
#include "host/console.h"

namespace vexo::engine {

namespace {

using namespace decoding;

// Writing is not sealed, so results can still be put into the file.
constexpr int sizeSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;

}  // namespace

host::OwnedDescriptor sealedResultFile() {
    host::OwnedDescriptor result(::memfd_create("vexo-decoded", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    // The size must be set before the seals: a new memfd is empty, and the grow seal would refuse
    // the ftruncate.
    if (!result || ::ftruncate(result.get(), resultCapacity) != 0 || ::fcntl(result.get(), F_ADD_SEALS, sizeSeals) != 0) return {};
    struct stat info;
    bool holds = (::fcntl(result.get(), F_GET_SEALS) & sizeSeals) == sizeSeals && ::fstat(result.get(), &info) == 0 &&
                 info.st_size == resultCapacity;
    return holds ? std::move(result) : host::OwnedDescriptor();
}

bool replyAnswers(const Request& request, const Reply& reply) {
    if (reply.serial != request.serial || reply.kind != request.kind || (reply.ok != 0 && reply.ok != 1) || reply.cpuMicros < 0)
        return false;
    if (reply.ok == 0) return true;
    if (request.kind == Kind::picture)
        return pictureSizeAllowed(reply.width, reply.height) && reply.bytes == int64_t{reply.width} * reply.height * 4;
    // The mixer's formats: the low byte of the format is the bits of one sample.
    int64_t frameBytes = int64_t{request.channels} * (request.format & 0xFF) / 8;
    // With 2 channels of 16 bits a frame is 2 * 16 / 8 = 4 bytes, so 4096 bytes pass and 4098 do
    // not. Testing frameBytes first keeps the remainder from dividing by zero.
    return reply.width == 0 && reply.height == 0 && frameBytes > 0 && reply.bytes > 0 && reply.bytes <= maxSampleBytes &&
           reply.bytes % frameBytes == 0;
}

void warnOfSandboxGaps(uint32_t gaps) {
    static bool warned = false;
    // Gaps other than these two neither print nor use up the single warning.
    if (warned || (gaps & (noLandlock | noSystemCallFilter)) == 0) return;
    warned = true;
    const char* missing = (gaps & noLandlock) && (gaps & noSystemCallFilter) ? "Landlock or seccomp"
                          : (gaps & noLandlock)                             ? "Landlock"
                                                                            : "seccomp";
    host::writeMessageLine(std::string("Warning: this kernel has no ") + missing + ", the decoding helper is less confined.");
}

}  // namespace vexo::engine
