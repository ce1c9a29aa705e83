// Byte-string functions with 1-based positions. A string is taken as it is
// given; the script functions receive the bytes up to the first zero byte.
#pragma once

#include <cstdint>
#include <string>

namespace vexo::host {

// Latin-1 case mapping of one byte.
unsigned char upperCaseByte(unsigned char byte);
unsigned char lowerCaseByte(unsigned char byte);

// One byte: code modulo 256 (0 gives a string holding one zero byte).
std::string chr(int32_t code);
// The first byte (0 to 255); 0 for an empty text.
int32_t asc(const std::string& text);
// The decimal number the whole text spells (surrounding bytes 0x00 to 0x20
// ignored); 0 for anything else.
double val(const std::string& text);

// count bytes from position start; a start below 1 starts at the first byte,
// the count is cut at the end of the text.
std::string mid(const std::string& text, int32_t start, int32_t count);
std::string left(const std::string& text, int32_t count);
std::string right(const std::string& text, int32_t count);
// text with piece inserted before position, which is clamped to 1 .. length + 1.
std::string insert(const std::string& text, const std::string& piece, int32_t position);
int32_t len(const std::string& text);

std::string uppercase(const std::string& text);
std::string lowercase(const std::string& text);

}  // namespace vexo::host
