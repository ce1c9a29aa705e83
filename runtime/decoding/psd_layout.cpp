#include "decoding/psd_layout.h"

#include "decoding/header_fields.h"

namespace vexo::decoding {

namespace {

constexpr size_t headerBytes = 26;

// The section of `lengthBytes` length then its body at `at`: false when the
// file ends before the body does; `at` moves past it, `end` is its end.
bool section(Bytes bytes, size_t& at, int lengthBytes, size_t& end) {
    if (bytes.size() - at < static_cast<size_t>(lengthBytes)) return false;
    uint64_t length = static_cast<uint64_t>(bigEndian(bytes, at, lengthBytes));
    at += static_cast<size_t>(lengthBytes);
    if (length > bytes.size() - at) return false;
    end = at + static_cast<size_t>(length);
    return true;
}

// Each block: a signature, an id, a name padded to an even length, a data
// length and the data (padded to an even length, but for the last block).
bool resourceBlocksWhole(Bytes bytes, size_t at, size_t end) {
    while (at < end) {
        if (end - at < 7) return false;
        at += 6;
        size_t nameBytes = 1 + bytes[at];
        nameBytes += nameBytes & 1;
        if (end - at < nameBytes + 4) return false;
        at += nameBytes;
        uint64_t length = static_cast<uint64_t>(bigEndian(bytes, at, 4));
        at += 4;
        if (length > end - at) return false;
        at += static_cast<size_t>(length + (length & 1));
    }
    return true;
}

// One row of PackBits runs in `rowBytes` bytes at `at` that makes at least
// `lineBytes` bytes of picture: the reader goes on taking runs until its
// line is full, past the row's bytes if they end first.
bool packedRowWhole(Bytes bytes, size_t at, size_t rowBytes, int64_t lineBytes) {
    size_t end = at + rowBytes;
    for (int64_t made = 0; made < lineBytes;) {
        if (at >= end) return false;
        int code = bytes[at++];
        if (code < 128) {
            if (end - at < static_cast<size_t>(code + 1)) return false;
            at += static_cast<size_t>(code + 1);
            made += code + 1;
        } else if (code > 128) {
            if (at >= end) return false;
            ++at;
            made += 257 - code;
        }
    }
    return true;
}

// Run-length encoded image data: a table of the rows' byte counts, one a
// row of every channel, then the rows, each complete.
bool packedRowsWhole(Bytes bytes, size_t at, int64_t rows, int64_t lineBytes, int countBytes) {
    uint64_t entries = static_cast<uint64_t>(rows);
    if ((bytes.size() - at) / static_cast<size_t>(countBytes) < entries) return false;
    size_t row = at + static_cast<size_t>(entries) * static_cast<size_t>(countBytes);
    for (uint64_t i = 0; i < entries; ++i, at += static_cast<size_t>(countBytes)) {
        uint64_t rowBytes = static_cast<uint64_t>(bigEndian(bytes, at, countBytes));
        if (rowBytes > bytes.size() - row || !packedRowWhole(bytes, row, static_cast<size_t>(rowBytes), lineBytes)) return false;
        row += static_cast<size_t>(rowBytes);
    }
    return true;
}

}  // namespace

bool psdLayoutWhole(Bytes bytes) {
    if (bytes.size() < headerBytes) return false;
    int64_t version = bigEndian(bytes, 4, 2), channels = bigEndian(bytes, 12, 2), depth = bigEndian(bytes, 22, 2);
    if ((version != 1 && version != 2) || channels < 1 || channels > 56 ||
        (depth != 1 && depth != 8 && depth != 16 && depth != 32))
        return false;
    size_t at = headerBytes, end = 0;
    if (!section(bytes, at, 4, end)) return false;  // colour mode data
    at = end;
    if (!section(bytes, at, 4, end) || !resourceBlocksWhole(bytes, at, end)) return false;
    at = end;
    if (!section(bytes, at, version == 2 ? 8 : 4, end)) return false;  // layers and masks
    at = end;
    if (bytes.size() - at < 2) return false;
    if (bigEndian(bytes, at, 2) != 1) return true;
    int64_t height = bigEndian(bytes, 14, 4), width = bigEndian(bytes, 18, 4);
    int64_t lineBytes = depth == 1 ? (width + 7) / 8 : width * (depth / 8);
    return lineBytes > 0 && packedRowsWhole(bytes, at + 2, channels * height, lineBytes, version == 2 ? 4 : 2);
}

}  // namespace vexo::decoding
