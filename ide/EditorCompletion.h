#pragma once
// Completion and call tips in the editor, from the function data: a list of
// the script functions, Lua's names and the words of the script after two
// typed letters of code (and on Ctrl+Space), and, while the arguments of a known
// function are typed, a call tip with its signature and what the parameter
// being typed means (CallTips.h), that parameter highlighted.

#include <QObject>
#include <QString>

class QsciAPIs;
class QsciScintilla;
class TFunctionReference;
class TVexoLexer;

// The name under or just before the caret, with its dotted prefix ("string.format").
QString NameAtCaret(QsciScintilla* editor);

class TEditorCompletion : public QObject {
    Q_OBJECT
public:
    TEditorCompletion(QsciScintilla* editor, TVexoLexer* lexer, const TFunctionReference& reference);

    // The names are prepared for the list (this runs in the background at start).
    bool ready() const { return prepared; }
    // The list for the word before the caret, even after one letter (Ctrl+Space).
    void completeNow();
    // The call tip the editor shows, "" when none, and its highlighted part:
    // the parameter being typed.
    QString callTip() const;
    QString callTipParameter() const;

private:
    void charAdded(int c);
    // The caret follows a letter of a string or comment, where no list opens by itself.
    bool inTextOrComment();
    void updateCallTip();

    QsciScintilla* editor;
    const TFunctionReference& reference;
    QsciAPIs* apis;
    QString shownTip;
    QByteArray shownParameter;
    bool prepared = false;
};
