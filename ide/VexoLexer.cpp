/*
 * Colours script text and sets the fold levels, one line at a time. What is open at the end of a
 * line, together with the block depth, is packed into the line state Scintilla stores, so styling
 * can resume at a line start without reading the text above. ScanLuaLine cuts a line into spans,
 * names are looked up in the keyword set, and block words move the depth. A line thus depends on
 * the state stored for the line before it, and the keyword list can be replaced while an editor is
 * attached.
 */
#include "VexoLexer.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <vector>

#include "IdeResources.h"
#include "IdeSettings.h"
#include "LuaScanner.h"

namespace {

// Line state: bits 0-2 what is open (1 long comment, 2 long string, 3 and 4 a
// string in single or double quotes), bits 3-10 the '=' level of an open long
// bracket, bits 11 and up the block depth for folding.
struct TLineState {
    TLuaOpen open;
    int depth = 0;

    // The reverse of encode. For example 4105 is 1 + (1 << 3) + (2 << 11): a long comment of level
    // 1 is open at block depth 2. A first part of 0 or above 4 means nothing is open, and the
    // depth still counts.
    static TLineState decode(long bits) {
        const auto u = static_cast<unsigned long>(bits);
        const unsigned level = static_cast<unsigned>((u >> 3) & 0xFFu);
        const int depth = static_cast<int>((u >> 11) & 0xFFFFu);
        switch (u & 7u) {
            case 1: return {{TLuaToken::LongComment, level, 0}, depth};
            case 2: return {{TLuaToken::LongString, level, 0}, depth};
            case 3: return {{TLuaToken::String, 0, '\''}, depth};
            case 4: return {{TLuaToken::String, 0, '"'}, depth};
            default: return {{}, depth};
        }
    }
    // Level and depth are limited to the width of their bits, since a larger value would spill
    // into the neighbouring field or out of the state.
    long encode() const {
        unsigned what = 0;
        if (open.token == TLuaToken::LongComment) what = 1;
        else if (open.token == TLuaToken::LongString) what = 2;
        else if (open.token == TLuaToken::String) what = open.quote == '\'' ? 3 : 4;
        return static_cast<long>(what | (std::min(open.level, 0xFFu) << 3) |
                                 (static_cast<unsigned>(std::clamp(depth, 0, 0xFFFF)) << 11));
    }
};

// Names come out as Default here; styleText turns them into Keyword after looking them up.
TVexoLexer::TStyle styleOf(TLuaToken token) {
    switch (token) {
        case TLuaToken::Number: return TVexoLexer::Number;
        case TLuaToken::String:
        case TLuaToken::LongString: return TVexoLexer::String;
        case TLuaToken::Comment:
        case TLuaToken::LongComment: return TVexoLexer::Comment;
        default: return TVexoLexer::Default;
    }
}

// Lua's "while" and "for" are left out because their "do" already counts, so "for i = 1, 3 do"
// adds 1 and not 2. Words are compared as written, unlike in isKeyword: "END" may be coloured but
// closes no block.
int blockChange(const QByteArray& word) {
    if (word == "function" || word == "do" || word == "if" || word == "repeat") return 1;
    if (word == "end" || word == "until") return -1;
    return 0;
}

}  // namespace

TVexoLexer::TVexoLexer(QObject* parent) : QsciLexerCustom(parent) {
    setKeywords(builtInKeywords());
}

const char* TVexoLexer::language() const { return "VEXO"; }

QString TVexoLexer::description(int style) const {
    switch (style) {
        case Default: return QStringLiteral("Default");
        case Keyword: return QStringLiteral("Keyword");
        case Comment: return QStringLiteral("Comment");
        case Number: return QStringLiteral("Number");
        case String: return QStringLiteral("String");
        default: return QString();
    }
}

// The dot is not among them, so "string.format" counts as two words.
const char* TVexoLexer::wordCharacters() const {
    return "0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

QStringList TVexoLexer::autoCompletionWordSeparators() const { return {QStringLiteral(".")}; }

QStringList TVexoLexer::builtInKeywords() {
    // The ":/" path can be read only once the resources are registered, so this comes first. If
    // the read gives nothing, the list is empty.
    InitIdeResources();
    return ReadKeywordFile(QStringLiteral(":/builtin-keywords.txt")).value_or(QStringList());
}

// The words have to be in capitals already: isKeyword raises only the word it looks up, so a
// listed word with a small letter from a to z would not match.
void TVexoLexer::setKeywords(const QStringList& words) {
    keywordList = words;
    // Sorting has to come first, as std::unique removes only neighbouring duplicates.
    std::sort(keywordList.begin(), keywordList.end());
    keywordList.erase(std::unique(keywordList.begin(), keywordList.end()), keywordList.end());
    keywordSet.clear();
    for (const QString& w : keywordList) keywordSet.insert(w.toUtf8());
    // Text already coloured with the old list is styled again; without an editor there is nothing
    // to redo.
    if (QsciScintilla* ed = editor()) ed->recolor();
}

bool TVexoLexer::isKeyword(const QByteArray& word) const {
    QByteArray upper = word;
    // Only the ASCII letters are raised, so the result doesn't depend on the locale and the bytes
    // of other UTF-8 characters stay as they are.
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return keywordSet.contains(upper);
}

void TVexoLexer::styleText(int start, int end) {
    QsciScintilla* ed = editor();
    if (!ed || end <= start) return;
    // The range may begin inside a line, but the stored states hold only for line ends, so styling
    // goes back to the start of that line.
    const int firstLine = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start));
    const int from = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, firstLine));
    const int docLength = ed->length();
    const QByteArray bytes = ed->bytes(from, end).left(end - from);
    const std::string_view t(bytes.constData(), static_cast<size_t>(bytes.size()));
    const int n = static_cast<int>(t.size());

    // Picks up what the line above left open; the first line begins with nothing open at depth 0.
    TLineState state = firstLine > 0
        ? TLineState::decode(ed->SendScintilla(QsciScintilla::SCI_GETLINESTATE, firstLine - 1))
        : TLineState{};
    // Stores the state for the next line and folds by the depth at the line's start. "if x then"
    // at depth 0 gets the base level and the header flag, its body gets base + 1, and so does its
    // "end", which starts at depth 1. "if x then f() end" returns to its starting depth and is no
    // header.
    auto endLine = [&](int line, int lineStartDepth) {
        ed->SendScintilla(QsciScintilla::SCI_SETLINESTATE, line, state.encode());
        long fold = QsciScintilla::SC_FOLDLEVELBASE + lineStartDepth;
        if (state.depth > lineStartDepth) fold |= QsciScintilla::SC_FOLDLEVELHEADERFLAG;
        ed->SendScintilla(QsciScintilla::SCI_SETFOLDLEVEL, line, fold);
    };
    startStyling(from);
    std::vector<TLuaSpan> spans;
    int line = firstLine;
    for (int lineStart = 0; lineStart < n; ++line) {
        int lineEnd = lineStart;
        while (lineEnd < n && t[lineEnd] != '\n') ++lineEnd;
        // False when the range stops before the line's end, which leaves the line only partly
        // scanned.
        const bool whole = lineEnd < n;
        if (whole) ++lineEnd;
        const int lineStartDepth = state.depth;
        spans.clear();
        // What is open goes in and comes back updated, which carries a long comment or string over
        // the line end.
        state.open = ScanLuaLine(t, lineStart, lineEnd, state.open, spans);
        for (const TLuaSpan& span : spans) {
            TStyle style = styleOf(span.token);
            if (span.token == TLuaToken::Name) {
                const QByteArray word = bytes.mid(span.start, span.end - span.start);
                if (isKeyword(word)) style = Keyword;
                // An "end" too many leaves the depth at 0, so it can't push the following lines
                // below the base level.
                state.depth = std::max(0, state.depth + blockChange(word));
            }
            // setStyling only moves on by the length it is given, so the spans have to follow each
            // other without gaps or the colours would shift.
            setStyling(span.end - span.start, style);
        }
        // A partly scanned line stores no state, as the next line would start from a wrong one. At
        // the end of the document there is no more to scan, so the line counts as complete.
        if (whole || end >= docLength) endLine(line, lineStartDepth);
        lineStart = lineEnd;
    }
    // The last line of the text, empty after a line end.
    if (end >= docLength && t.back() == '\n') endLine(line, state.depth);
}
