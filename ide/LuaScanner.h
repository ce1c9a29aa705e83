#pragma once
// The one Lua scanner of the IDE: it cuts script text into the kinds of token
// the highlighter colours and the completion steps around. It knows the
// text only (no widget), one line at a time, with what the line before left
// open: a long string or comment of some level, or a quoted string continued
// by a backslash at its end.

#include <string_view>
#include <vector>

enum class TLuaToken : unsigned char {
    Code,         // operators, brackets, blanks, line ends
    Name,         // a word: letters, digits, '_', Latin-1 letters in UTF-8
    Number,       // from a digit on, with its letters, dots and exponent sign
    String,       // '...' or "...", up to the line end when it is not closed
    LongString,   // [[...]], [==[...]==]
    Comment,      // -- to the line end
    LongComment,  // --[[...]], --[==[...]==]
};

// What is open at a line end: nothing (Code), a long string or long comment
// of the level (the number of '='), or a quoted string (String, its quote).
struct TLuaOpen {
    TLuaToken token = TLuaToken::Code;
    unsigned level = 0;
    char quote = 0;
};

// One token, or the piece of it on one line: bytes [start, end) of the text.
struct TLuaSpan {
    TLuaToken token = TLuaToken::Code;
    int start = 0;
    int end = 0;
    unsigned level = 0;  // of a long string or long comment
};

// Scans the line text[start, end), its line end included when it has one,
// from what was open at its start. Appends spans that cover the line in
// order; returns what is open at its end.
TLuaOpen ScanLuaLine(std::string_view text, int start, int end, TLuaOpen open,
                     std::vector<TLuaSpan>& spans);

// The token the byte at pos is part of, scanning text from its start (with
// nothing open there) to the end of that byte's line; Code past the end.
TLuaSpan LuaTokenAt(std::string_view text, int pos);

// The spans of text from its start up to `end`, line by line.
std::vector<TLuaSpan> ScanLua(std::string_view text, int end);

// A string, long string, comment or long comment.
inline bool IsTextOrComment(TLuaToken token) {
    return token == TLuaToken::String || token == TLuaToken::LongString ||
           token == TLuaToken::Comment || token == TLuaToken::LongComment;
}
