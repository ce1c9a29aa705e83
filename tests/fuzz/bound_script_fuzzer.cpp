// The tail of an executable as the runtime reads it at start-up: the last 20
// bytes as the trailer, everything before them as the script region. The
// same bytes are read as everything before a script too: a store of files
// (its footer the last 32 bytes), and as a name the store would hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "vexo/bound_script.h"
#include "vexo/bound_store.h"

using namespace vexo;

namespace {

bool isStripped(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// The store that ends where the bytes end: what it lists lies inside it, and
// written again it reads back the same.
void readStore(std::string_view bytes) {
    int64_t scriptOffset = static_cast<int64_t>(bytes.size());
    std::string_view footer = bytes.substr(bytes.size() > storeFooterSize ? bytes.size() - storeFooterSize : 0);
    StoreRead<StoreLayout> layout = parseStoreFooter(footer, scriptOffset);
    FUZZ_REQUIRE(!(layout.value && !layout.fault.empty()));
    if (!layout.value) return;
    const StoreLayout& parts = *layout.value;
    FUZZ_REQUIRE(parts.dataStart >= 0 && parts.dataStart + parts.dataSize == parts.indexStart);
    FUZZ_REQUIRE(parts.indexStart + parts.indexSize + static_cast<int64_t>(storeFooterSize) == scriptOffset);
    StoreRead<std::vector<StoreEntry>> entries =
        parseStoreIndex(bytes.substr(static_cast<std::size_t>(parts.indexStart), static_cast<std::size_t>(parts.indexSize)), parts);
    FUZZ_REQUIRE(entries.value.has_value() == entries.fault.empty());
    if (!entries.value) return;
    std::vector<FileToStore> again;
    for (const StoreEntry& entry : *entries.value) {
        FUZZ_REQUIRE(isCleanStoreName(entry.name));
        FUZZ_REQUIRE(entry.offset >= parts.dataStart && entry.size >= 0 && entry.offset + entry.size <= parts.indexStart);
        again.push_back({entry.name, std::string(bytes.substr(static_cast<std::size_t>(entry.offset), static_cast<std::size_t>(entry.size)))});
    }
    std::string rewritten = formatStore(again);
    if (again.empty()) return;
    StoreRead<StoreLayout> relaid = parseStoreFooter(std::string_view(rewritten).substr(rewritten.size() - storeFooterSize),
                                                     static_cast<int64_t>(rewritten.size()));
    FUZZ_REQUIRE(relaid.value && relaid.value->count == again.size());
}

void cleanName(std::string_view bytes) {
    std::optional<std::string> clean = cleanStoreName(bytes.substr(0, 200));
    if (!clean) return;
    FUZZ_REQUIRE(isCleanStoreName(*clean));
    FUZZ_REQUIRE(cleanStoreName(*clean) == clean);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string_view trailer = bytes.substr(bytes.size() > trailerSize ? bytes.size() - trailerSize : 0);
    std::string_view region = bytes.substr(0, bytes.size() - trailer.size());

    isBoundTrailer(trailer);
    TrailerOffset offset = parseTrailerOffset(trailer);
    FUZZ_REQUIRE(offset.text.size() <= offsetFieldSize);
    if (offset.offset) {
        // What the builder writes for the number reads back as the number.
        std::string field = formatOffsetField(*offset.offset);
        FUZZ_REQUIRE(field.size() == offsetFieldSize);
        FUZZ_REQUIRE(parseTrailerOffset(std::string(bindMarker) + field).offset == offset.offset);
    }

    // One space, then whole lines, each stripped and ended by one line feed.
    std::string script = assembleScript(region);
    FUZZ_REQUIRE(script.size() <= region.size() + 1);
    FUZZ_REQUIRE(script.front() == ' ');
    std::string_view lines = std::string_view(script).substr(1);
    FUZZ_REQUIRE(lines.empty() || lines.back() == '\n');
    while (!lines.empty()) {
        std::size_t end = lines.find('\n');
        std::string_view line = lines.substr(0, end);
        FUZZ_REQUIRE(line.empty() || (!isStripped(line.front()) && !isStripped(line.back())));
        lines.remove_prefix(end + 1);
    }
    readStore(bytes);
    cleanName(bytes);
    return 0;
}
