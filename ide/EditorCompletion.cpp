#include "EditorCompletion.h"

#include <Qsci/qsciapis.h>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include <QGuiApplication>

#include "CallTips.h"
#include "FunctionReference.h"
#include "LuaScanner.h"
#include "VexoLexer.h"

namespace {

bool isNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The dotted name that ends just before `end` in text, after blanks.
QString nameBefore(const QByteArray& text, int end) {
    while (end > 0 && text[end - 1] == ' ') --end;
    int start = end;
    while (start > 0 && (isNameByte(text[start - 1]) || text[start - 1] == '.')) --start;
    return QString::fromUtf8(text.mid(start, end - start));
}

struct TOpenCall {
    int paren = -1;  // byte offset of the "(" in the line, -1 when the caret is in no call
    int commas = 0;  // the parameter being typed, from 0
};

// The innermost call the caret is in, from the script's text up to the caret
// and where its line starts: brackets and commas of code only.
TOpenCall openCallIn(std::string_view text, int lineStart) {
    std::vector<TOpenCall> open;
    for (const TLuaSpan& span : ScanLua(text, static_cast<int>(text.size()))) {
        if (span.token != TLuaToken::Code || span.end <= lineStart) continue;
        for (int i = std::max(span.start, lineStart); i < span.end; ++i) {
            const char c = text[static_cast<size_t>(i)];
            if (c == '(') open.push_back({i - lineStart, 0});
            else if (c == ')' && !open.empty()) open.pop_back();
            else if (c == ',' && !open.empty()) ++open.back().commas;
        }
    }
    return open.empty() ? TOpenCall{} : open.back();
}

// The script's text up to the caret.
QByteArray textBeforeCaret(QsciScintilla* editor) {
    const long caret = editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    return editor->bytes(0, static_cast<int>(caret)).left(static_cast<int>(caret));
}

std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

// Byte range of parameter `index` in a signature "name(a, b, c)", or {-1, -1}.
std::pair<int, int> parameterRange(const QByteArray& signature, int index) {
    // For "name(a, b, c)" and index 1 the search starts at 5, passes the comma at 6, skips the
    // blank and returns {8, 9}, the "b". Index 3 runs out of commas and gives {-1, -1}; "f()" with
    // index 0 gives the empty range {2, 2}.
    int start = signature.indexOf('(');
    const int close = signature.lastIndexOf(')');
    if (start < 0 || close < start) return {-1, -1};
    ++start;
    for (int k = 0; k < index; ++k) {
        const int comma = signature.indexOf(',', start);
        if (comma < 0 || comma > close) return {-1, -1};
        start = comma + 1;
    }
    while (start < close && signature[start] == ' ') ++start;
    int end = signature.indexOf(',', start);
    if (end < 0 || end > close) end = close;
    return {start, end};
}

}  // namespace

// The end moves right only over name characters, not dots: in "string.format" a caret within
// "string" yields "string", one within "format" the whole name. Leading dots, as left by a ".."
// operator after a blank, are dropped.
QString NameAtCaret(QsciScintilla* editor) {
    int line = 0, index = 0;
    editor->getCursorPosition(&line, &index);
    const QByteArray text = editor->text(line).toUtf8();
    int end = static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS) -
                               editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line));
    while (end < text.size() && isNameByte(text[end])) ++end;
    QString name = nameBefore(text, end);
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    return name;
}

TEditorCompletion::TEditorCompletion(QsciScintilla* editor, TVexoLexer* lexer, const TFunctionReference& reference)
    : QObject(editor), editor(editor), reference(reference), apis(new QsciAPIs(lexer)) {
    for (const QList<TFunctionEntry>* list : {&reference.functions, &reference.lua}) {
        for (const TFunctionEntry& e : *list) apis->add(e.name);
    }
    connect(apis, &QsciAPIs::apiPreparationFinished, this, [this] { prepared = true; });
    apis->prepare();

    editor->setAutoCompletionSource(QsciScintilla::AcsAll);  // the names and the script's own words
    editor->setAutoCompletionThreshold(0);  // started below, after two letters
    editor->setAutoCompletionCaseSensitivity(true);
    editor->setAutoCompletionUseSingle(QsciScintilla::AcusNever);
    editor->setAutoCompletionReplaceWord(false);
    editor->setCallTipsStyle(QsciScintilla::CallTipsNone);  // the tips below instead
    connect(editor, &QsciScintilla::SCN_CHARADDED, this, &TEditorCompletion::charAdded);
    connect(editor, &QsciScintilla::cursorPositionChanged, this, [this] {
        if (!shownTip.isEmpty()) updateCallTip();
    });
    // A tip would close the list: it waits until the list has gone.
    const auto tipLater = [this] { QMetaObject::invokeMethod(this, [this] { updateCallTip(); }, Qt::QueuedConnection); };
    connect(editor, &QsciScintilla::SCN_AUTOCCANCELLED, this, tipLater);
    connect(editor, &QsciScintilla::SCN_AUTOCCOMPLETED, this, tipLater);
}

void TEditorCompletion::completeNow() {
    // QScintilla places its list on the screen under the caret and fails when there is none.
    const long caret = editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    const QPoint at(static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, caret)),
                    static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, caret)));
    // The position is relative to the viewport, so it is mapped to the screen before the test.
    if (QGuiApplication::screenAt(editor->viewport()->mapToGlobal(at))) editor->autoCompleteFromAll();
}

bool TEditorCompletion::inTextOrComment() {
    const QByteArray before = textBeforeCaret(editor);
    return !before.isEmpty() && IsTextOrComment(LuaTokenAt(viewOf(before), static_cast<int>(before.size()) - 1).token);
}

void TEditorCompletion::charAdded(int c) {
    // A character that ends the word ends its list (so a tip can show), and
    // the tip comes first: one shown after the list would close it.
    const bool nameChar = c >= 0 && c < 128 && isNameByte(static_cast<char>(c));
    if (!nameChar && editor->isListActive()) editor->SendScintilla(QsciScintilla::SCI_AUTOCCANCEL);
    updateCallTip();
    if (c >= 0 && c < 128 && isNameByte(static_cast<char>(c))) {
        int line = 0, index = 0;
        editor->getCursorPosition(&line, &index);
        const QByteArray text = editor->text(line).toUtf8().left(index);
        int letters = 0;
        while (letters < text.size() && isNameByte(text[text.size() - 1 - letters])) ++letters;
        if (letters >= 2 && !editor->isListActive() && !inTextOrComment()) completeNow();
    }
}

QString TEditorCompletion::callTip() const {
    // Scintilla can close a tip on its own, leaving shownTip set, so the editor is asked first.
    return editor->SendScintilla(QsciScintilla::SCI_CALLTIPACTIVE) ? shownTip : QString();
}

QString TEditorCompletion::callTipParameter() const {
    return callTip().isEmpty() ? QString() : QString::fromUtf8(shownParameter);
}

void TEditorCompletion::updateCallTip() {
    const long caret = editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    const long line = editor->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, caret);
    const long lineStart = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
    const QByteArray before = textBeforeCaret(editor);
    const QByteArray text = before.mid(static_cast<int>(lineStart));
    const TOpenCall call = openCallIn(viewOf(before), static_cast<int>(lineStart));
    const QString tip = call.paren < 0 ? QString() : CallTipText(reference, nameBefore(text, call.paren), call.commas);
    if (tip.isEmpty()) {
        if (!shownTip.isEmpty()) editor->SendScintilla(QsciScintilla::SCI_CALLTIPCANCEL);
        shownTip.clear();
        shownParameter.clear();
        return;
    }
    const QByteArray bytes = tip.toUtf8();
    if (editor->isListActive() && !editor->SendScintilla(QsciScintilla::SCI_CALLTIPACTIVE)) return;  // shown when the list goes
    if (tip != shownTip || !editor->SendScintilla(QsciScintilla::SCI_CALLTIPACTIVE)) {
        editor->SendScintilla(QsciScintilla::SCI_CALLTIPSHOW, static_cast<unsigned long>(lineStart + call.paren),
                              bytes.constData());
        shownTip = tip;
    }
    const auto [from, to] = parameterRange(bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n')),
                                           call.commas);
    editor->SendScintilla(QsciScintilla::SCI_CALLTIPSETHLT, static_cast<unsigned long>(std::max(from, 0)),
                          static_cast<long>(std::max(to, 0)));
    shownParameter = from < 0 ? QByteArray() : bytes.mid(from, to - from);
}
