/*
 * Splits Lua source into spans of byte positions, one line at a time. ScanLuaLine takes what the
 * line before left open, a long bracket or a continued string, and returns what this line leaves
 * open; this value is the only state carried between lines, so lines must be scanned in order or
 * restarted with the right one. ScanLua chains the lines from the start of the text, and
 * LuaTokenAt searches its spans for one position. TLineScan does the work inside a line.
 */
#include "LuaScanner.h"

#include <algorithm>

namespace {

// Letters, digits, the underscore and the high bytes of Latin-1 letters in UTF-8.
bool isWordByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '_' || c == 0x7F || c == 0x82 || c == 0x83 || (c >= 0xA0 && c <= 0xBF) ||
           c == 0xC2 || c == 0xC3;
}

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Length of a long bracket opening "[", "="*, "[" at i (before end), or 0; sets level.
int longBracketOpen(std::string_view t, int i, int end, unsigned& level) {
    // For "[==[" at 0, j stops at 3, so the level is 2 and the length 4. "[=x" gives 0 and leaves
    // level as it was.
    if (i >= end || t[i] != '[') return 0;
    int j = i + 1;
    while (j < end && t[j] == '=') ++j;
    if (j < end && t[j] == '[') {
        level = static_cast<unsigned>(j - i - 1);
        return j - i + 1;
    }
    return 0;
}

// Position just after the closing "]", "="*level, "]" at or after i (before end), or -1.
int longBracketClose(std::string_view t, int i, int end, unsigned level) {
    // A failed try advances by one byte only, because its last "]" may begin the real closing: in
    // "]=]]" at level 0 the match starts at the third byte and 4 is returned.
    for (; i < end; ++i) {
        if (t[i] != ']') continue;
        int j = i + 1;
        unsigned eq = 0;
        while (j < end && t[j] == '=') ++j, ++eq;
        if (eq == level && j < end && t[j] == ']') return j + 1;
    }
    return -1;
}

// Works on one line up to end and appends to the caller's vector, which must outlive it. The
// methods that can leave something open update the caller's TLuaOpen.
class TLineScan {
public:
    TLineScan(std::string_view t, int end, std::vector<TLuaSpan>& spans) : t(t), end(end), spans(spans) {}

    void add(TLuaToken token, int a, int b, unsigned level = 0) {
        if (b <= a) return;
        // Neighbouring Code bytes grow into one span, even across a line break when the vector is
        // shared. Other tokens are never joined, so a long bracket's opening and its contents are
        // separate spans.
        if (token == TLuaToken::Code && !spans.empty() && spans.back().token == TLuaToken::Code &&
            spans.back().end == a) {
            spans.back().end = b;
            return;
        }
        spans.push_back({token, a, b, level});
    }

    // The rest of a long string or comment from i; the position after it.
    int longBracket(int i, TLuaOpen& open) {
        const int close = longBracketClose(t, i, end, open.level);
        const int stop = close < 0 ? end : close;
        add(open.token, i, stop, open.level);
        // Without a closing, open stays set and the next line continues at the same level.
        if (close >= 0) open = {};
        return stop;
    }

    // The rest of a quoted string from i, after its opening quote; the position after it.
    // A backslash before the line end continues the string on the next line.
    int quoted(int from, int i, TLuaOpen& open) {
        const char quote = open.quote;
        // Cleared at once, so the string stays open only through the escaped line end below.
        open = {};
        while (i < end) {
            const char c = t[i];
            if (c == '\\' && i + 1 < end) {
                i += 2;
                // After the jump by two, i - 1 is the escaped character. An escaped quote is thus
                // skipped and cannot end the string.
                if (t[i - 1] == '\n') {
                    open = {TLuaToken::String, 0, quote};
                    break;
                }
                continue;
            }
            // An unclosed string ends before the line break, which the caller then scans as Code.
            if (c == '\n') break;
            ++i;
            if (c == quote) break;
        }
        add(TLuaToken::String, from, i);
        return i;
    }

    // The byte at i is accepted unchecked. In a number a sign is taken right after an exponent
    // letter, so "1e-5" is one token, while the name in "e-5" ends before the minus.
    int wordEnd(int i, bool number) const {
        int stop = i + 1;
        while (stop < end) {
            const auto d = static_cast<unsigned char>(t[stop]);
            const char before = t[stop - 1];
            if (number && (d == '+' || d == '-') &&
                (before == 'e' || before == 'E' || before == 'p' || before == 'P')) {
                ++stop;
            } else if (isWordByte(d) || (number && d == '.')) {
                ++stop;
            } else {
                break;
            }
        }
        return stop;
    }

    std::string_view t;
    int end;
    std::vector<TLuaSpan>& spans;
};

}  // namespace

TLuaOpen ScanLuaLine(std::string_view t, int start, int end, TLuaOpen open, std::vector<TLuaSpan>& spans) {
    TLineScan scan(t, end, spans);
    int i = start;
    // Whatever the line before left open is finished first, since the bytes at start belong to it.
    if (open.token == TLuaToken::LongString || open.token == TLuaToken::LongComment) {
        i = scan.longBracket(i, open);
    } else if (open.token == TLuaToken::String) {
        i = scan.quoted(i, i, open);
    }
    while (i < end) {
        if (open.token == TLuaToken::LongString || open.token == TLuaToken::LongComment) {  // opened on this line
            i = scan.longBracket(i, open);
            continue;
        }
        const auto c = static_cast<unsigned char>(t[i]);
        unsigned level = 0;
        if (c == '-' && i + 1 < end && t[i + 1] == '-') {
            // A comment opener that is no long bracket, such as "--[x", falls to the branch for a
            // comment up to the line end.
            const int bracket = longBracketOpen(t, i + 2, end, level);
            if (bracket > 0) {
                open = {TLuaToken::LongComment, level, 0};
                // Only the opening is added here; the loop's next pass takes the rest. "--[[a"
                // gives the spans 0 to 4 and 4 to 5.
                scan.add(TLuaToken::LongComment, i, i + 2 + bracket, level);
                i += 2 + bracket;
            } else {
                int stop = i;
                while (stop < end && t[stop] != '\n') ++stop;
                scan.add(TLuaToken::Comment, i, stop);
                i = stop;
            }
        } else if (const int bracket = c == '[' ? longBracketOpen(t, i, end, level) : 0; bracket > 0) {
            open = {TLuaToken::LongString, level, 0};
            scan.add(TLuaToken::LongString, i, i + bracket, level);
            i += bracket;
        } else if (c == '\'' || c == '"') {
            // This merely hands the quote character to quoted(), which starts after it but
            // includes it in the span.
            open = {TLuaToken::String, 0, static_cast<char>(c)};
            i = scan.quoted(i, i + 1, open);
        } else if (isDigit(c) || isWordByte(c)) {
            // Digits are word bytes too, so the first byte decides: "2x" is a Number, "x2" a Name.
            const bool number = isDigit(c);
            const int stop = scan.wordEnd(i, number);
            scan.add(number ? TLuaToken::Number : TLuaToken::Name, i, stop);
            i = stop;
        } else {
            scan.add(TLuaToken::Code, i, i + 1);
            ++i;
        }
    }
    return open;
}

std::vector<TLuaSpan> ScanLua(std::string_view text, int end) {
    std::vector<TLuaSpan> spans;
    // A limit beyond the text is cut to its size; zero or less gives no spans.
    end = std::min(end, static_cast<int>(text.size()));
    TLuaOpen open;
    for (int line = 0; line < end;) {
        int next = line;
        while (next < end && text[next] != '\n') ++next;
        // The line break belongs to its line; quoted() has to see it to recognise a continued
        // string.
        if (next < end) ++next;
        open = ScanLuaLine(text, line, next, open, spans);
        line = next;
    }
    return spans;
}

TLuaSpan LuaTokenAt(std::string_view text, int pos) {
    if (pos < 0) return {};
    const size_t lineEnd = text.find('\n', static_cast<size_t>(pos));
    // The scan stops after the line holding pos, but starts at the beginning of the text, because
    // a long comment or string may have been opened on any earlier line.
    const int end = lineEnd == std::string_view::npos ? static_cast<int>(text.size()) : static_cast<int>(lineEnd) + 1;
    for (const TLuaSpan& span : ScanLua(text, end)) {
        if (span.start <= pos && pos < span.end) return span;
    }
    // Reached when pos lies at or past the end of the text: the answer is an empty Code span
    // there.
    return {TLuaToken::Code, pos, pos, 0};
}
