/*
 * Colours script text for the QScintilla editor and sets the fold levels of its lines. The editor
 * calls styleText with a byte range; the scan goes back to the start of the first line and takes
 * up the state stored with the line before. It collects one style per byte, stores a new state and
 * fold level at each line end, and hands the styles over in runs at the end. Each line builds on
 * the state of the one above, so lines must be finished from top to bottom. Keywords come from
 * setKeywords, which fills the set that isKeyword searches.
 */
#include "VexoLexer.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <vector>

#include "IdeResources.h"
#include "IdeSettings.h"

namespace {

// Letters, digits, the underscore and the high bytes of Latin-1 letters in UTF-8.
bool isWordByte(unsigned char c) {
    // In UTF-8 the letter é is the bytes C3 A9; both count, so a word containing it is not split.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '_' || c == 0x7F || c == 0x82 || c == 0x83 || (c >= 0xA0 && c <= 0xBF) ||
           c == 0xC2 || c == 0xC3;
}

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// What is still open at the end of a line.
enum TOpen : unsigned { OpenNone = 0, OpenLongComment = 1, OpenLongString = 2,
                        // The values go into three bits of the line state, so none may exceed 7.
                        OpenSingleQuote = 3, OpenDoubleQuote = 4 };

// Line state: bits 0-2 what is open, bits 3-10 the '=' level of an open long
// bracket, bits 11 and up the block depth for folding.
struct TLineState {
    unsigned open = OpenNone;
    unsigned level = 0;
    int depth = 0;

    // Reverses encode: 6161 gives open 1, level 2 and depth 3, as 1 + 2 * 8 + 3 * 2048 is 6161.
    static TLineState decode(long bits) {
        const auto u = static_cast<unsigned long>(bits);
        return {static_cast<unsigned>(u & 7u), static_cast<unsigned>((u >> 3) & 0xFFu),
                static_cast<int>((u >> 11) & 0xFFFFu)};
    }
    long encode() const {
        // The limits keep each value inside its own bits; a level of 300 is stored as 255.
        // Together they need 27 bits, which fit a 32-bit long.
        return static_cast<long>(open | (std::min(level, 0xFFu) << 3) |
                                 (static_cast<unsigned>(std::clamp(depth, 0, 0xFFFF)) << 11));
    }
};

// Length of a long bracket opening "[", "="*, "[" at i, or 0; sets level.
int longBracketOpen(const QByteArray& t, int i, unsigned& level) {
    // For "[==[" the level is 2 and the length 4. Without a second "[" the result is 0 and level
    // is left alone.
    if (i >= t.size() || t[i] != '[') return 0;
    int j = i + 1;
    while (j < t.size() && t[j] == '=') ++j;
    if (j < t.size() && t[j] == '[') {
        level = static_cast<unsigned>(j - i - 1);
        return j - i + 1;
    }
    return 0;
}

// Position just after the closing "]", "="*level, "]" at or after i, or -1.
int longBracketClose(const QByteArray& t, int i, unsigned level) {
    for (; i < t.size(); ++i) {
        if (t[i] != ']') continue;
        int j = i + 1;
        unsigned eq = 0;
        while (j < t.size() && t[j] == '=') ++j, ++eq;
        // After a mismatch the search moves on by one byte only, because the second "]" may begin
        // the real closing: in "]=]]" with level 0 the match starts at 2 and the result is 4.
        if (eq == level && j < t.size() && t[j] == ']') return j + 1;
    }
    return -1;
}

// A loop head written with "while" and "do" counts once, through its "do". "else" and "elseif" are
// words of their own and change nothing.
int blockChange(const QByteArray& word) {
    if (word == "function" || word == "do" || word == "if" || word == "repeat") return 1;
    if (word == "end" || word == "until") return -1;
    return 0;
}

}  // namespace

TVexoLexer::TVexoLexer(QObject* parent) : QsciLexerCustom(parent) {
    // No editor is attached yet, so this only fills the list and the set.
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
        // QScintilla takes an empty description to mean that the style does not exist.
        default: return QString();
    }
}

const char* TVexoLexer::wordCharacters() const {
    return "0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

QStringList TVexoLexer::autoCompletionWordSeparators() const { return {QStringLiteral(".")}; }

QStringList TVexoLexer::builtInKeywords() {
    // Comes first, because the word list is read from the Qt resources. If it can't be read, the
    // list is empty and no word is coloured as a keyword.
    InitIdeResources();
    return ReadKeywordFile(QStringLiteral(":/builtin-keywords.txt")).value_or(QStringList());
}

void TVexoLexer::setKeywords(const QStringList& words) {
    keywordList = words;
    // Sorting is needed for the next step too: std::unique removes only neighbouring duplicates.
    std::sort(keywordList.begin(), keywordList.end());
    keywordList.erase(std::unique(keywordList.begin(), keywordList.end()), keywordList.end());
    keywordSet.clear();
    // Kept as UTF-8 bytes, the form in which styleText cuts words from the text.
    for (const QString& w : keywordList) keywordSet.insert(w.toUtf8());
    // Text already on screen gets the new keywords at once.
    if (QsciScintilla* ed = editor()) ed->recolor();
}

// Only the word is turned into capitals, not the set: "print" is looked up as "PRINT", so a
// keyword has to be listed in capitals to match.
bool TVexoLexer::isKeyword(const QByteArray& word) const {
    QByteArray upper = word;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return keywordSet.contains(upper);
}

void TVexoLexer::styleText(int start, int end) {
    QsciScintilla* ed = editor();
    if (!ed || end <= start) return;
    const int firstLine = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start));
    // The range may begin inside a line, but states are stored only for whole lines, so the scan
    // begins at the line's first byte.
    const int from = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, firstLine));
    const int docLength = ed->length();
    const QByteArray t = ed->bytes(from, end).left(end - from);
    const int n = t.size();

    // The first line of the document has nothing above it and starts with nothing open at depth 0.
    TLineState state = firstLine > 0
        ? TLineState::decode(ed->SendScintilla(QsciScintilla::SCI_GETLINESTATE, firstLine - 1))
        : TLineState{};
    std::vector<unsigned char> styles(static_cast<size_t>(n), Default);
    auto paint = [&](int a, int b, TStyle s) {
        for (int k = a; k < b && k < n; ++k) styles[static_cast<size_t>(k)] = s;
    };

    int line = firstLine;
    int lineStartDepth = state.depth;
    auto endLine = [&]() {
        // Stores the state as it is now, so the callers must set open and depth before they call
        // this.
        ed->SendScintilla(QsciScintilla::SCI_SETLINESTATE, line, state.encode());
        // The level is the depth at the start of the line. A line "function f()" at depth 0 gets
        // the base level and the header flag, its body and the closing "end" line get base + 1. A
        // block opened and closed on one line gets no flag.
        long fold = QsciScintilla::SC_FOLDLEVELBASE + lineStartDepth;
        if (state.depth > lineStartDepth) fold |= QsciScintilla::SC_FOLDLEVELHEADERFLAG;
        ed->SendScintilla(QsciScintilla::SCI_SETFOLDLEVEL, line, fold);
        ++line;
        lineStartDepth = state.depth;
    };
    // Scans a quoted string from i (after the opening quote); returns the end.
    auto scanQuoted = [&](int i, char quote) {
        while (i < n) {
            const char c = t[i];
            // A backslash takes the next byte with it, so an escaped quote does not end the
            // string.
            if (c == '\\' && i + 1 < n) {
                i += 2;
                if (t[i - 1] == '\n') {  // an escaped line end continues the string
                    paint(i - 2, i, String);
                    // Set before endLine, so that the stored state tells the next line which quote
                    // is still open.
                    state.open = quote == '\'' ? OpenSingleQuote : OpenDoubleQuote;
                    endLine();
                    return -i;
                }
                continue;
            }
            // A plain line end closes the string; it is left for the main loop, which finishes the
            // line.
            if (c == '\n') return i;
            ++i;
            if (c == quote) return i;
        }
        return i;
    };

    int i = 0;
    while (i < n) {
        if (state.open == OpenLongComment || state.open == OpenLongString) {
            const TStyle s = state.open == OpenLongComment ? Comment : String;
            const int close = longBracketClose(t, i, state.level);
            // Without a closing bracket the whole rest is painted and the state stays open for the
            // next call.
            const int stop = close < 0 ? n : close;
            for (int k = i; k < stop; ++k) {
                styles[static_cast<size_t>(k)] = s;
                if (t[k] == '\n') endLine();
            }
            // Cleared only after the loop, since the lines finished inside it must be stored as
            // still open.
            if (close >= 0) state.open = OpenNone;
            i = stop;
            continue;
        }
        if (state.open == OpenSingleQuote || state.open == OpenDoubleQuote) {
            const char quote = state.open == OpenSingleQuote ? '\'' : '"';
            // Cleared before the scan, which sets it again if this line also ends in a backslash.
            state.open = OpenNone;
            const int stop = scanQuoted(i, quote);
            if (stop < 0) { paint(i, -stop, String); i = -stop; continue; }
            paint(i, stop, String);
            i = stop;
            continue;
        }
        const auto c = static_cast<unsigned char>(t[i]);
        if (c == '\n') {
            endLine();
            ++i;
        } else if (c == '-' && i + 1 < n && t[i + 1] == '-') {
            unsigned level = 0;
            // The bracket must follow the two dashes directly: "--[==[" opens a long comment and
            // takes 6 bytes, while "-- [[" is a comment to the end of the line.
            const int open = longBracketOpen(t, i + 2, level);
            if (open > 0) {
                paint(i, i + 2 + open, Comment);
                state.open = OpenLongComment;
                state.level = level;
                i += 2 + open;
            } else {
                int stop = i;
                while (stop < n && t[stop] != '\n') ++stop;
                paint(i, stop, Comment);
                i = stop;
            }
        } else if (unsigned level = 0; c == '[' && longBracketOpen(t, i, level) > 0) {
            const int open = longBracketOpen(t, i, level);
            paint(i, i + open, String);
            state.open = OpenLongString;
            state.level = level;
            i += open;
        } else if (c == '\'' || c == '"') {
            const int stop = scanQuoted(i + 1, static_cast<char>(c));
            if (stop < 0) { paint(i, -stop, String); i = -stop; continue; }
            paint(i, stop, String);
            i = stop;
        } else if (isDigit(c)) {
            int stop = i + 1;
            while (stop < n) {
                const auto d = static_cast<unsigned char>(t[stop]);
                // A sign belongs to the number only right after an exponent letter: "1e-5" is one
                // number, but "1-5" ends before the minus.
                if ((d == '+' || d == '-') && (t[stop - 1] == 'e' || t[stop - 1] == 'E' ||
                                               t[stop - 1] == 'p' || t[stop - 1] == 'P')) {
                    ++stop;
                } else if (isWordByte(d) || d == '.') {
                    ++stop;
                } else {
                    break;
                }
            }
            paint(i, stop, Number);
            i = stop;
        } else if (isWordByte(c)) {
            int stop = i + 1;
            while (stop < n && isWordByte(static_cast<unsigned char>(t[stop]))) ++stop;
            const QByteArray word = t.mid(i, stop - i);
            if (isKeyword(word)) paint(i, stop, Keyword);
            // Counted for every word, whether or not it is in the keyword list. A surplus "end"
            // can't take the depth below 0.
            state.depth = std::max(0, state.depth + blockChange(word));
            i = stop;
        } else {
            ++i;
        }
    }
    // The last line has no line end to finish it in the loop. For a text ending in a line end this
    // stores the state of the empty line after it.
    if (end >= docLength) endLine();

    startStyling(from);
    int run = 0;
    while (run < n) {
        int k = run;
        while (k < n && styles[static_cast<size_t>(k)] == styles[static_cast<size_t>(run)]) ++k;
        // Each call goes on where the one before stopped, so the runs must cover all n bytes in
        // order. With "if" as a keyword, "if x" is sent as two runs of 2 bytes.
        setStyling(k - run, styles[static_cast<size_t>(run)]);
        run = k;
    }
}
