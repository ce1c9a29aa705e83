/*
 * Maps the memfd at the size fstat reports; that size then bounds the sample copy.
 */
#include "decoding/result_memory.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <cstring>

#include "decoding/protocol.h"

namespace vexo::decoding {

PictureMemory mapResultMemory() {
    struct stat info;
    if (::fstat(helperResult, &info) != 0 || info.st_size <= 0) return {};
    // Shared, so that writes reach the memfd the runtime reads.
    void* memory = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, helperResult, 0);
    if (memory == MAP_FAILED) return {};
    return {static_cast<uint8_t*>(memory), info.st_size};
}

bool writeSamples(PictureMemory memory, const uint8_t* samples, int64_t size) {
    // A negative size would turn huge in the cast below.
    if (size <= 0 || size > memory.capacity) return false;
    std::memcpy(memory.bytes, samples, static_cast<size_t>(size));
    return true;
}

}  // namespace vexo::decoding
