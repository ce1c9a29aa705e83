// Reading a bound executable: the runtime, the script text, then a 20-byte
// trailer of "vexobind" and the script's start offset in 12 decimal bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexo {

inline constexpr std::string_view bindMarker = "vexobind";
inline constexpr std::size_t trailerSize = 20;
inline constexpr std::size_t offsetFieldSize = 12;

// True when the marker occurs anywhere in the trailer bytes.
bool isBoundTrailer(std::string_view trailer);

// Strips bytes 0x00..0x20 from both ends.
std::string_view stripControlAndBlank(std::string_view text);

// Parses a signed 32-bit decimal integer with an optional sign; nothing else
// is accepted.
std::optional<int32_t> parseInt32(std::string_view text);

// The script offset field: the last 12 bytes of the trailer, stripped.
// Returns no value (and the offending text) when it is no integer.
struct TrailerOffset {
    std::optional<int32_t> offset;
    std::string text;
};
TrailerOffset parseTrailerOffset(std::string_view trailer);

// Assembles the script from its region: complete lines only, each stripped
// of bytes 0x00..0x20 at both ends and ended by one line feed, after the
// initial single space.
std::string assembleScript(std::string_view region);

// The 12-byte offset field written by the builder: the offset right-padded
// with spaces.
std::string formatOffsetField(int64_t offset);

// A bound game's window scale (fusetool --scale) is stored as the script's
// last line, a Lua comment: "--vexo-scale=" and the value, a line feed.
inline constexpr std::string_view scaleLinePrefix = "--vexo-scale=";
std::string scaleLine(std::string_view value);
// The value of that line when it ends the script, else "".
std::string_view storedScale(std::string_view script);

}  // namespace vexo
