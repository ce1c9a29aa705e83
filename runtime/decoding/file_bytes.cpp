#include "decoding/file_bytes.h"

#include <vector>

#include "decoding/protocol.h"
#include "host/descriptors.h"

namespace vexo::decoding {

bool readWholeFile(int file, int64_t fileBytes, Bytes& bytes) {
    static std::vector<uint8_t> buffer;
    if (fileBytes < 0 || fileBytes > maxFileBytes) return false;
    size_t size = static_cast<size_t>(fileBytes);
    // A buffer grown for a large file is given back once a small one comes.
    constexpr size_t kept = size_t{16} << 20;
    if (buffer.size() > kept && size <= kept) std::vector<uint8_t>().swap(buffer);
    if (buffer.size() < size) buffer.resize(size);
    bytes = Bytes(buffer.data(), size);
    return host::readExactly(file, buffer.data(), size);
}

}  // namespace vexo::decoding
