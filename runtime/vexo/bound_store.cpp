/*
 * Writes and reads the block of files stored in an executable. formatStore lays out the file
 * bytes, the index and the footer; parseStoreFooter and parseStoreIndex undo this in that order,
 * the second relying on the layout the first has checked. Sizes and offsets are compared with the
 * room left before use, so a damaged store ends in a fault text, not in a read out of bounds. The
 * name functions keep stored names inside one folder.
 */
#include "vexo/bound_store.h"

#include <zlib.h>

#include <algorithm>
#include <set>

namespace vexo {

namespace {

uint64_t readNumber(std::string_view bytes, std::size_t at, std::size_t width) {
    uint64_t value = 0;
    // Lowest byte first: 0x2c 0x01 reads as 44 + 256 = 300. The unsigned cast stops bytes from
    // 0x80 up from spreading sign bits over the higher ones.
    for (std::size_t i = 0; i < width; ++i) value |= uint64_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

void appendNumber(std::string& out, uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

uint32_t storeChecksum(std::string_view bytes) {
    uLong crc = crc32(0, nullptr, 0);
    while (!bytes.empty()) {
        // zlib takes the length as a uInt, so longer data is fed in pieces of at most 1 GiB, each
        // continuing the running checksum.
        uInt piece = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), piece);
        bytes.remove_prefix(piece);
    }
    return static_cast<uint32_t>(crc);
}

namespace {

// Offset 8, size 8, checksum 4 and name length 4 bytes; the name follows.
constexpr std::size_t entryHeaderSize = 24;
constexpr uint64_t maxNameLength = 4096;

}  // namespace

StoreRead<StoreLayout> parseStoreFooter(std::string_view footer, int64_t scriptOffset) {
    if (footer.size() != storeFooterSize || footer.substr(0, storeMarker.size()) != storeMarker) return {};
    if (scriptOffset < static_cast<int64_t>(storeFooterSize)) return {};
    uint64_t dataSize = readNumber(footer, 8, 8);
    uint64_t indexSize = readNumber(footer, 16, 8);
    StoreLayout layout;
    layout.count = static_cast<uint32_t>(readNumber(footer, 24, 4));
    layout.indexCrc = static_cast<uint32_t>(readNumber(footer, 28, 4));
    uint64_t room = static_cast<uint64_t>(scriptOffset) - storeFooterSize;
    // Subtracting from room instead of adding the two sizes avoids a 64-bit wrap that would let
    // huge values pass. With the script at 1000, an index of 100 and data of 600, room is 968, the
    // index starts at 868 and the data at 268.
    if (indexSize > room || dataSize > room - indexSize) return {std::nullopt, "its sizes reach outside the file"};
    // Each entry needs at least its header, so this bounds count by the real index size before
    // parseStoreIndex loops over it.
    if (indexSize < uint64_t(layout.count) * entryHeaderSize) return {std::nullopt, "its index is too short"};
    layout.indexSize = static_cast<int64_t>(indexSize);
    layout.dataSize = static_cast<int64_t>(dataSize);
    layout.indexStart = static_cast<int64_t>(room - indexSize);
    layout.dataStart = layout.indexStart - layout.dataSize;
    return {layout, ""};
}

StoreRead<std::vector<StoreEntry>> parseStoreIndex(std::string_view index, const StoreLayout& layout) {
    if (index.size() != static_cast<uint64_t>(layout.indexSize)) return {std::nullopt, "its index is cut short"};
    if (storeChecksum(index) != layout.indexCrc) return {std::nullopt, "its index does not match its checksum"};
    std::vector<StoreEntry> entries;
    std::set<std::string_view> names;
    std::size_t at = 0;
    for (uint32_t i = 0; i < layout.count; ++i) {
        // at never passes index.size(), as each step forward is checked first, so this subtraction
        // cannot wrap.
        if (index.size() - at < entryHeaderSize) return {std::nullopt, "its index is cut short"};
        uint64_t offset = readNumber(index, at, 8);
        uint64_t size = readNumber(index, at + 8, 8);
        uint32_t crc = static_cast<uint32_t>(readNumber(index, at + 16, 4));
        uint64_t nameLength = readNumber(index, at + 20, 4);
        at += entryHeaderSize;
        if (nameLength > maxNameLength || nameLength > index.size() - at) return {std::nullopt, "a name in its index is cut short"};
        std::string_view name = index.substr(at, nameLength);
        at += nameLength;
        uint64_t dataSize = static_cast<uint64_t>(layout.dataSize);
        if (offset > dataSize || size > dataSize - offset) return {std::nullopt, "a file reaches outside its data"};
        if (!isCleanStoreName(name)) return {std::nullopt, "a name in its index is no relative path"};
        // The set holds views into index, which stays in place for the whole call; only the
        // entries copy their names.
        if (!names.insert(name).second) return {std::nullopt, "a name occurs twice in its index"};
        entries.push_back({std::string(name), layout.dataStart + static_cast<int64_t>(offset), static_cast<int64_t>(size), crc});
    }
    // The entries must fill the index exactly, so a count that is too low is noticed as well.
    if (at != index.size()) return {std::nullopt, "its index has bytes after its last entry"};
    return {std::move(entries), ""};
}

bool isCleanStoreName(std::string_view name) {
    if (name.empty() || name.size() > maxNameLength || name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // An empty part comes from a leading, trailing or doubled slash, so "/a", "a/" and "a//b"
        // are all refused.
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::optional<std::string> cleanStoreName(std::string_view name) {
    if (name.empty() || name.front() == '/') return std::nullopt;
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The last part sets slash to name.size(), so start ends one past it and stops the loop. For
    // "a/", start equals the size once more and gives an empty part, which is ignored.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string_view::npos) slash = name.size();
        std::string_view part = name.substr(start, slash - start);
        if (part == "..") {
            // Refused at once, even if later parts would lead back: "../a" has no value.
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string clean;
    for (std::string_view part : parts) {
        if (!clean.empty()) clean += '/';
        clean += part;
    }
    // Catches what the loop lets through: a name that cancels out to nothing, such as "a/..", one
    // that is too long, or one with a zero byte.
    if (!isCleanStoreName(clean)) return std::nullopt;
    return clean;
}

std::string formatStore(const std::vector<FileToStore>& files) {
    if (files.empty()) return {};
    std::string data, index;
    for (const FileToStore& file : files) {
        // data.size() before the append is this file's offset: files of 5 and 3 bytes get offsets
        // 0 and 5. Names go in unchecked, and parseStoreIndex refuses the whole store if one is
        // unclean or occurs twice.
        appendNumber(index, data.size(), 8);
        appendNumber(index, file.bytes.size(), 8);
        appendNumber(index, storeChecksum(file.bytes), 4);
        appendNumber(index, file.name.size(), 4);
        index += file.name;
        data += file.bytes;
    }
    std::string store = data + index;
    store += storeMarker;
    appendNumber(store, data.size(), 8);
    appendNumber(store, index.size(), 8);
    appendNumber(store, files.size(), 4);
    appendNumber(store, storeChecksum(index), 4);
    return store;
}

}  // namespace vexo
