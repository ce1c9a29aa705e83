// A read-only stream over the bytes of an image file that notes when a
// decoder asks for more than the file holds, so a file cut short is told
// from a whole one whatever the decoder does with the missing bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

namespace vexo::decoding {

// The bytes of a whole file.
using Bytes = std::span<const uint8_t>;

class ImageStream {
public:
    explicit ImageStream(Bytes bytes) : data_(bytes.data()), size_(bytes.size()) {}

    // Reads up to count whole elements; returns how many were read.
    size_t read(void* buffer, size_t elementSize, size_t count) {
        if (elementSize == 0 || count == 0) return 0;
        size_t left = position_ < size_ ? size_ - position_ : 0;
        size_t whole = std::min(count, left / elementSize);
        if (whole < count) {
            askedPastEnd_ = true;
            askedPastEndSinceSeek_ = true;
            if (left == 0) readAtEnd_ = true;
        }
        if (whole > 0) {
            std::memcpy(buffer, data_ + position_, whole * elementSize);
            position_ += whole * elementSize;
        }
        return whole;
    }

    // Moves like fseek; a position past the end is allowed, before the start not.
    bool seek(long offset, int origin) {
        long long base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? static_cast<long long>(position_) : static_cast<long long>(size_);
        long long target = base + offset;
        if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) return false;
        if (target < 0) return false;
        position_ = static_cast<size_t>(target);
        askedPastEndSinceSeek_ = false;
        return true;
    }

    long tell() const { return static_cast<long>(position_); }

    // Some read wanted bytes beyond the end of the data.
    bool askedPastEnd() const { return askedPastEnd_; }
    // Some read since the latest seek wanted bytes beyond the end.
    bool askedPastEndSinceSeek() const { return askedPastEndSinceSeek_; }
    // Some read found no byte left at all.
    bool readAtEnd() const { return readAtEnd_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
    bool askedPastEnd_ = false;
    bool askedPastEndSinceSeek_ = false;
    bool readAtEnd_ = false;
};

}  // namespace vexo::decoding
