// The script highlighter and the editor's gutter.

#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>
#include <QtTest>

#include "EditorGutter.h"
#include "IdeSettings.h"
#include "IdeTestSupport.h"
#include "Unit1.h"
#include "VexoLexer.h"

namespace {

// The style of the first byte of the first occurrence of `part` at or after `from`.
int styleOf(const QString& part, int from = 0) {
    QsciScintilla* ed = Form1->SynMemo1;
    const QByteArray all = ed->text().toUtf8();
    // Scintilla counts positions in bytes, so the search runs over UTF-8 and not over QString's
    // UTF-16 units. That makes `from` a byte offset too.
    const int at = static_cast<int>(all.indexOf(part.toUtf8(), from));
    if (at < 0) return -1;
    return static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, at));
}

// Styles every byte of `part` share, or -1 when they differ.
int uniformStyleOf(const QString& part, int from = 0) {
    QsciScintilla* ed = Form1->SynMemo1;
    const QByteArray all = ed->text().toUtf8();
    const int at = static_cast<int>(all.indexOf(part.toUtf8(), from));
    // A missing part gives -2, which keeps it apart from the -1 for mixed styles.
    if (at < 0) return -2;
    const int style = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, at));
    for (int k = 1; k < part.toUtf8().size(); ++k) {
        if (ed->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, at + k) != style) return -1;
    }
    return style;
}

void showScript(const QString& text) {
    QsciScintilla* ed = Form1->SynMemo1;
    ed->setText(text);
    // Scintilla otherwise styles text only when it needs to paint it. Colouring from 0 to -1, the
    // end of the text, makes the styles and fold levels readable at once.
    ed->SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
}

}  // namespace

// Runs the lexer and the gutter inside a real IDE session. Each test, and each row of a table,
// gets its own session from init(), so text, marks and settings do not carry over. The tests reach
// the window through the global Form1, which is usable only between start() and the deletion of
// the session.
class IdeHighlighter : public QObject {
    Q_OBJECT

    TIdeSession* session = nullptr;

private slots:
    void init() {
        session = new TIdeSession;
        // The keyword file goes into the sandbox before start(), the same order
        // keywordFileReplacesTheList uses for its own list.
        session->sandbox.writeKeywords();
        session->start();
    }
    void cleanup() {
        delete session;
        session = nullptr;
    }

    void styles_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("style");
        // The styles are held as int because Qt Test checks the type of each value against its
        // column, and the column is declared int.
        const int K = TVexoLexer::Keyword, C = TVexoLexer::Comment, N = TVexoLexer::Number,
                  S = TVexoLexer::String, D = TVexoLexer::Default;
        QTest::newRow("lower-case call") << "cls()" << "cls" << K;
        QTest::newRow("mixed case") << "OpenWindow(640, 480)" << "OpenWindow" << K;
        QTest::newRow("argument number") << "OpenWindow(640, 480)" << "640" << N;
        QTest::newRow("real number") << "x = 3.25e-2" << "3.25e-2" << N;
        QTest::newRow("hex number") << "x = 0x1F" << "0x1F" << N;
        QTest::newRow("name with digits") << "x1 = 2" << "x1" << D;
        // The letters "if" at the end of a longer name must not be coloured; only whole words
        // count.
        QTest::newRow("keyword inside a name") << "myif = 1" << "myif" << D;
        QTest::newRow("plain name") << "score = 1" << "score" << D;
        QTest::newRow("line comment") << "x = 1 -- if then 5 'q'" << "-- if then 5 'q'" << C;
        QTest::newRow("after a line comment") << "-- note\nend" << "end" << K;
        QTest::newRow("apostrophe string") << "print('it is') -- c" << "'it is'" << S;
        // Without the C++ escapes the script reads s = "a\"b" x. The quote after the backslash
        // does not end the string, so all six characters share one style.
        QTest::newRow("escaped quote") << "s = \"a\\\"b\" x" << "\"a\\\"b\"" << S;
        QTest::newRow("after an escaped quote") << "s = 'a\\'b' if" << "if" << K;
        QTest::newRow("long string") << "s = [[one\ntwo if]] end" << "[[one\ntwo if]]" << S;
        QTest::newRow("after a long string") << "s = [[one\ntwo]] end" << "end" << K;
        // The comment runs over two line breaks, so its state has to carry from one line to the
        // next.
        QTest::newRow("long comment") << "--[[ a\nb while\n]] do" << "--[[ a\nb while\n]]" << C;
        QTest::newRow("after a long comment") << "--[[ a\nb\n]] do" << "do" << K;
        // A comment opened with two equals signs ends only at a bracket pair with two as well, so
        // the plain ]] inside is still comment.
        QTest::newRow("levelled long comment") << "--[==[ ]] x ]==] y" << "--[==[ ]] x ]==]" << C;
        // The open quote colours no further than its own line; otherwise the "end" below would be
        // String.
        QTest::newRow("unterminated string ends at the line") << "s = 'abc\nend" << "end" << K;
        QTest::newRow("index is no long string") << "t[1] = 2" << "1" << N;
    }
    void styles() {
        QFETCH(QString, script);
        QFETCH(QString, part);
        QFETCH(int, style);
        showScript(script);
        // Compares the whole part and not just its first byte, so a token that changes style
        // halfway gives -1 and fails.
        QCOMPARE(uniformStyleOf(part), style);
    }

    void keywordFileReplacesTheList() {
        // init() has already started a session with the usual keywords. It is replaced by a new
        // one so that this list is on disk before start(), and cleanup() then deletes the new one.
        delete session;
        session = new TIdeSession;
        TIdeSandbox::writeFile(session->sandbox.ideDir() + QStringLiteral("keywords.txt"),
                               "SCORE\nlives\nSCORE\nABS\r\n");
        session->start();
        // The file has SCORE twice, is unsorted and ends one line in CR LF. The list comes out
        // without the duplicate or the CR, and sorted by character code, which puts capitals
        // before "lives".
        QCOMPARE(Form1->SynVEXO->keywords(),
                 (QStringList{QStringLiteral("ABS"), QStringLiteral("SCORE"), QStringLiteral("lives")}));
        showScript(QStringLiteral("score = abs(lives) cls()"));
        // The script says "score" and the file SCORE: an upper-case entry matches whatever the
        // case in the script.
        QCOMPARE(styleOf(QStringLiteral("score")), int(TVexoLexer::Keyword));
        QCOMPARE(styleOf(QStringLiteral("abs")), int(TVexoLexer::Keyword));
        QCOMPARE(styleOf(QStringLiteral("lives")), int(TVexoLexer::Default));  // lower-case entry
        QCOMPARE(styleOf(QStringLiteral("cls")), int(TVexoLexer::Default));    // not in the file
    }

    void shippedKeywordFileNamesEveryFunction() {
        // Generated from the function descriptions: every script function,
        // every Lua keyword and require, sorted; the built-in list (used
        // without the file) is part of it.
        const std::optional<QStringList> words = ReadKeywordFile(qEnvironmentVariable("VEXO_KEYWORDS_FILE"));
        // Stops the test here when the file gave no list, since the lines below dereference the
        // optional.
        QVERIFY(words);
        // 167 script functions, 22 Lua keywords and require make 190 entries. The same 167 is
        // checked against the function data in ide_reference.cpp, so a new function changes both
        // numbers.
        QCOMPARE(words->size(), 167 + 22 + 1);
        QStringList sorted = *words;
        sorted.sort();
        QCOMPARE(*words, sorted);
        for (const QString& w : TVexoLexer::builtInKeywords()) QVERIFY2(words->contains(w), qPrintable(w));
        for (const char* w : {"KEYSTATE", "SYNC", "SPRITEFRAME", "MONOINPUT", "GOTO"}) QVERIFY2(words->contains(QLatin1String(w)), w);
    }

    void coloursComeFromTheIdeState() {
        TVexoLexer* lexer = Form1->SynVEXO;
        QCOMPARE(lexer->color(TVexoLexer::Keyword), QColor(0, 0, 255));
        QCOMPARE(lexer->color(TVexoLexer::Comment), QColor(0xA0, 0xA0, 0xA4));
        QCOMPARE(lexer->color(TVexoLexer::Number), QColor(255, 0, 0));
        QCOMPARE(lexer->color(TVexoLexer::String), QColor(0, 0x80, 0));
        QCOMPARE(lexer->paper(TVexoLexer::Default), QColor(0xFF, 0xFB, 0xF0));
        // Plain text has no fixed colour but follows the editor's palette, so the test also holds
        // under another desktop theme.
        QCOMPARE(lexer->color(TVexoLexer::Default), Form1->SynMemo1->palette().color(QPalette::Text));
        QCOMPARE(QFontInfo(lexer->font(TVexoLexer::Default)).pixelSize(), 15);
        // Courier New, or the system's fixed-pitch font where it is not installed.
        const QString family = QFontInfo(lexer->font(TVexoLexer::Default)).family();
        // Both names go through QFontInfo, which reports the font really in use; a requested name
        // could differ from it.
        const QString fixedFamily = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
        QVERIFY2(family == QLatin1String("Courier New") || family == fixedFamily, qPrintable(family));
    }

    void gutterLayoutAndChangeMarks() {
        QsciScintilla* ed = Form1->SynMemo1;
        int total = 0;
        for (int m = 0; m < ed->margins(); ++m) total += ed->marginWidth(m);
        QCOMPARE(ed->marginWidth(TEditorGutter::BookmarkMargin), 24);
        QVERIFY(ed->marginWidth(TEditorGutter::NumberMargin) >= 19);
        QCOMPARE(ed->marginWidth(TEditorGutter::ChangeMargin), 4);
        QVERIFY(total >= 59);
        QVERIFY(ed->marginLineNumbers(TEditorGutter::NumberMargin));

        const QString script = session->sandbox.homeDir() + QStringLiteral("m.lua");
        TIdeSandbox::writeFile(script, "a = 1\nb = 2\nc = 3\n");
        // The answer to the file dialog is queued first, because trigger() runs the load at once
        // and would wait in the dialog.
        session->driver.then(TModalDriver::chooseFile(script));
        Form1->menuLoad->trigger();
        QVERIFY(!Form1->Gutter->lineModified(1));
        ed->setCursorPosition(1, 0);
        ed->insert(QStringLiteral("-- "));
        QVERIFY(Form1->Gutter->lineModified(1));
        QVERIFY(!Form1->Gutter->lineModified(0));
        Form1->menuFastSave->trigger();
        // Saving moves the mark from modified to saved; it does not simply clear it.
        QVERIFY(!Form1->Gutter->lineModified(1));
        QVERIFY(Form1->Gutter->lineSaved(1));
        QCOMPARE(TIdeSandbox::readFile(script), QByteArray("a = 1\n-- b = 2\nc = 3\n"));
    }

    void blocksFold() {
        showScript(QStringLiteral("function f()\n  if x then\n    y()\n  end\nend\nz = 1\n"));
        QsciScintilla* ed = Form1->SynMemo1;
        // A fold level packs the depth together with flag bits, so the checks below mask out the
        // part they need.
        auto level = [ed](int line) {
            return static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_GETFOLDLEVEL, line));
        };
        QVERIFY(level(0) & QsciScintilla::SC_FOLDLEVELHEADERFLAG);
        QVERIFY(level(1) & QsciScintilla::SC_FOLDLEVELHEADERFLAG);
        QCOMPARE(level(2) & QsciScintilla::SC_FOLDLEVELNUMBERMASK, QsciScintilla::SC_FOLDLEVELBASE + 2);
        QCOMPARE(level(5) & QsciScintilla::SC_FOLDLEVELNUMBERMASK, QsciScintilla::SC_FOLDLEVELBASE);
    }
};

QTEST_MAIN(IdeHighlighter)
#include "ide_highlighter.moc"
