/*
 * Takes apart the trailer and script text of a bound executable, and formats the offset field and
 * scale line that go into one. Stripping is shared: it cleans the offset field before it is parsed
 * and each script line as the script is assembled. The functions keep no state, and those
 * returning views point into the caller's text, which must outlive them.
 */
#include "vexo/bound_script.h"

#include <charconv>

namespace vexo {

bool isBoundTrailer(std::string_view trailer) {
    return trailer.find(bindMarker) != std::string_view::npos;
}

std::string_view stripControlAndBlank(std::string_view text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 text
    // would be stripped too.
    auto isStripped = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && isStripped(text.front())) text.remove_prefix(1);
    while (!text.empty() && isStripped(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int32_t> parseInt32(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Stopping here keeps value from overflowing on long digit runs. 2147483648 itself passes,
        // because "-2147483648" is valid; the range check after the sign is applied refuses it
        // when positive.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(value);
}

TrailerOffset parseTrailerOffset(std::string_view trailer) {
    std::string_view field = trailer.size() > offsetFieldSize ? trailer.substr(trailer.size() - offsetFieldSize) : trailer;
    std::string_view stripped = stripControlAndBlank(field);
    return {parseInt32(stripped), std::string(stripped)};
}

std::string assembleScript(std::string_view region) {
    std::string script = " ";
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < region.size(); ++i) {
        if (region[i] != '\n') continue;
        // The piece includes its line feed, which stripping removes and the next line puts back.
        // "a\r\n  b\nc" becomes " a\nb\n": the unfinished "c" is dropped.
        script += stripControlAndBlank(region.substr(lineStart, i + 1 - lineStart));
        script += '\n';
        lineStart = i + 1;
    }
    return script;
}

std::string formatOffsetField(int64_t offset) {
    std::string field = std::to_string(offset);
    field.resize(offsetFieldSize, ' ');
    return field;
}

std::string scaleLine(std::string_view value) { return std::string(scaleLinePrefix) + std::string(value) + '\n'; }

std::string_view storedScale(std::string_view script) {
    if (script.empty() || script.back() != '\n') return {};
    script.remove_suffix(1);
    std::size_t start = script.rfind('\n');
    std::string_view last = start == std::string_view::npos ? script : script.substr(start + 1);
    if (last.starts_with(' ')) last.remove_prefix(1);  // the assembled script's first line
    if (!last.starts_with(scaleLinePrefix)) return {};
    return last.substr(scaleLinePrefix.size());
}

}  // namespace vexo
