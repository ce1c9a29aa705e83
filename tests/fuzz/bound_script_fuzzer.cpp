// The tail of an executable as the runtime reads it at start-up: the last 20
// bytes as the trailer, everything before them as the script region.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "vexo/bound_script.h"

using namespace vexo;

namespace {

bool isStripped(char c) { return static_cast<unsigned char>(c) <= 0x20; }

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
    return 0;
}
