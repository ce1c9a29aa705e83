/*
 * Byte-string operations on Latin-1 text: case mapping through two 256-entry tables built at
 * compile time, conversion between bytes, numbers and text, and slicing by 1-based position.
 * Positions and counts are widened to 64 bits before any arithmetic and then clamped, so an
 * argument out of range shortens the result instead of throwing. Nothing here changes shared
 * state, so calls may come in any order.
 */
#include "host/text.h"

#include <array>
#include <charconv>
#include <string_view>
#include <system_error>

namespace vexo::host {

namespace {

using CaseTable = std::array<unsigned char, 256>;

constexpr CaseTable makeUpperTable() {
    CaseTable t{};
    for (int b = 0; b < 256; ++b) {
        // Capitals lie 32 below their small letters: 233 becomes 201. The ranges skip 247, the
        // division sign, and 223, the sharp s, which has no capital in Latin-1.
        bool lowerLetter = (b >= 'a' && b <= 'z') || (b >= 224 && b <= 246) || (b >= 248 && b <= 254);
        t[b] = static_cast<unsigned char>(lowerLetter ? b - 32 : b);
    }
    // The capital of byte 255 is not in Latin-1, so it becomes a plain Y; lowering that gives y,
    // not 255 again.
    t[255] = 'Y';
    return t;
}

constexpr CaseTable makeLowerTable() {
    CaseTable t{};
    for (int b = 0; b < 256; ++b) {
        // 215 is the multiplication sign, so it stays out of the letter ranges.
        bool upperLetter = (b >= 'A' && b <= 'Z') || (b >= 192 && b <= 214) || (b >= 216 && b <= 222);
        t[b] = static_cast<unsigned char>(upperLetter ? b + 32 : b);
    }
    return t;
}

constexpr CaseTable upperTable = makeUpperTable();
constexpr CaseTable lowerTable = makeLowerTable();

std::string mapBytes(const std::string& text, const CaseTable& table) {
    std::string result = text;
    // Where char is signed, bytes from 128 up are negative, so the index must go through unsigned
    // char.
    for (char& c : result) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return result;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Optional sign, digits with at most one point (digits on at least one side),
// optional exponent with optional sign and at least one digit.
bool isDecimalNumber(std::string_view s) {
    std::size_t i = 0;
    // Moves the shared index i past a run of digits and returns how many it passed.
    auto digits = [&] {
        std::size_t from = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissaDigits = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    // Refuses "", "+" and "."; "5." and ".5" pass with one digit each.
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == s.size();
}

}  // namespace

unsigned char upperCaseByte(unsigned char byte) { return upperTable[byte]; }
unsigned char lowerCaseByte(unsigned char byte) { return lowerTable[byte]; }

std::string chr(int32_t code) { return std::string(1, static_cast<char>(static_cast<unsigned char>(code))); }

int32_t asc(const std::string& text) { return text.empty() ? 0 : static_cast<unsigned char>(text[0]); }

double val(const std::string& text) {
    std::string_view s = text;
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.remove_suffix(1);
    // Needed before from_chars, which would also take "inf" and "nan".
    if (!isDecimalNumber(s)) return 0.0;
    // from_chars accepts a leading minus but no plus.
    if (s.front() == '+') s.remove_prefix(1);
    double value = 0.0;
    // A number beyond the range of a double (either way) gives 0.
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size()) return 0.0;
    return value;
}

std::string mid(const std::string& text, int32_t start, int32_t count) {
    const int64_t n = static_cast<int64_t>(text.size());
    int64_t p = static_cast<int64_t>(start) - 1;
    if (p < 0) p = 0;
    int64_t c = count;
    // For "hello", start 4 and count 10, p is 3 and c is cut to 2, giving "lo".
    if (c > n || p + c > n) c = n - p;
    // A start past the end makes c negative; returning here keeps substr from throwing on such a
    // p.
    if (c <= 0) return std::string();
    return text.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(c));
}

std::string left(const std::string& text, int32_t count) { return mid(text, 1, count); }

std::string right(const std::string& text, int32_t count) {
    const int64_t n = static_cast<int64_t>(text.size());
    if (count <= 0) return std::string();
    int64_t c = count > n ? n : count;
    return text.substr(static_cast<std::size_t>(n - c));
}

std::string insert(const std::string& text, const std::string& piece, int32_t position) {
    if (piece.empty()) return text;
    const int64_t n = static_cast<int64_t>(text.size());
    int64_t p = position;
    if (p < 1) p = 1;
    // Position n + 1 appends, the last place std::string::insert accepts.
    if (p > n + 1) p = n + 1;
    std::string result = text;
    result.insert(static_cast<std::size_t>(p - 1), piece);
    return result;
}

int32_t len(const std::string& text) { return static_cast<int32_t>(text.size()); }

std::string uppercase(const std::string& text) { return mapBytes(text, upperTable); }
std::string lowercase(const std::string& text) { return mapBytes(text, lowerTable); }

}  // namespace vexo::host
