// What the IDE teaches: the function reference window, F1, completion lists
// and call tips, all from the function data.

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QTextBrowser>
#include <QtTest>

#include "CallTips.h"
#include "EditorCompletion.h"
#include "FunctionReference.h"
#include "IdeResources.h"
#include "IdeTestSupport.h"
#include "ReferenceExtras.h"
#include "ReferenceWindow.h"
#include "Unit1.h"

namespace {

// Types into the real editor and checks what the IDE offers in return: completion lists, call tips
// and the pages of the reference window. init() gives the test functions and their data rows a
// fresh session with a two-line script, the caret on its empty second line, and cleanup() ends it.
// Typed text goes through type(), and results are read from Form1->Completion, Form1->Reference
// or, for the selected list entry, from Scintilla itself. Other tests skip the editor and query
// the function data and tables directly. Lists may appear late, so their presence is awaited with
// QTRY_VERIFY and their absence is checked after a short wait.
QString currentCompletion() {
    QByteArray text(512, '\0');
    // Scintilla writes the selected entry and a closing NUL into the buffer and is not told its
    // size, so an entry has to fit in 511 bytes. fromUtf8 then stops at the first NUL.
    Form1->SynMemo1->SendScintilla(QsciScintilla::SCI_AUTOCGETCURRENTTEXT, 0UL, text.data());
    return QString::fromUtf8(text.constData());
}

QStringList listed(QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names.append(list->item(i)->text());
    return names;
}

}  // namespace

class IdeReference : public QObject {
    Q_OBJECT

    TIdeSession* session = nullptr;

    // Sends real key events one character at a time, so completion and call tips react as they do
    // to a user. Text put in with insert() does not go through the keyboard.
    static void type(const QString& text) { QTest::keyClicks(Form1->SynMemo1, text); }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the text or window state left by another.
    void init() {
        session = new TIdeSession;
        session->sandbox.writeKeywords();
        // The first line supplies playerscore as a word of the script for the completion test. The
        // second is empty and takes the typed text, which is why the tests read text(1).
        TIdeSandbox::writeFile(session->sandbox.homeDir() + QStringLiteral("g.lua"), "local playerscore = 0\n\n");
        session->start({session->sandbox.homeDir() + QStringLiteral("g.lua")});
        Form1->SynMemo1->setFocus();
        Form1->SynMemo1->setCursorPosition(1, 0);
        QTRY_VERIFY(Form1->Completion->ready());
    }
    // Runs after a failed test as well, so the session ends before the next init() makes a new
    // one.
    void cleanup() {
        delete session;
        session = nullptr;
    }

    void theDataNamesEveryFunction() {
        const TFunctionReference& reference = IdeFunctionReference();
        // An exact count: adding a function to the data or taking one away means changing this
        // number too.
        QCOMPARE(reference.functions.size(), 167);
        QVERIFY(reference.areas.size() >= 10);
        const TFunctionEntry* circle = reference.find(QStringLiteral("fillcircle"));
        QVERIFY(circle);
        QCOMPARE(circle->signature, QStringLiteral("fillcircle(x, y, radius)"));
        QCOMPARE(circle->usage, QStringLiteral("Usage: fillcircle (x,y,radius)"));
        QVERIFY(reference.areas.contains(circle->area));
        QVERIFY(reference.find(QStringLiteral("string.format")));
        QVERIFY(reference.find(QStringLiteral("while")));
    }

    // The embedded function data and the keyword list beside the IDE are the
    // files this build generated from the descriptions, not the tree's copies.
    void theIdeTakesTheGeneratedFiles() {
        auto bytesOf = [](const QString& path) {
            QFile file(path);
            // A file that cannot be opened gives empty bytes. The isEmpty() checks below are
            // therefore needed: two unreadable files would otherwise compare as equal.
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QString generated = qEnvironmentVariable("VEXO_GENERATED_DIR");
        // With the variable unset, the path would become "/functions.json" in the root folder.
        QVERIFY(!generated.isEmpty());
        InitIdeResources();
        const QByteArray data = bytesOf(QStringLiteral(":/functions.json"));
        QVERIFY(!data.isEmpty());
        QVERIFY(data == bytesOf(generated + QStringLiteral("/functions.json")));
        const QByteArray keywords = bytesOf(qEnvironmentVariable("VEXO_KEYWORDS_FILE"));
        QVERIFY(!keywords.isEmpty());
        QVERIFY(keywords == bytesOf(generated + QStringLiteral("/keywords.txt")));
    }

    void completionAfterTwoLetters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("offered");
        QTest::newRow("script function") << "fillc" << "fillcircle";
        QTest::newRow("word of the script") << "playe" << "playerscore";
        // Only the part after the dot is completed: the entry is "format", and the line ends as
        // "string.format".
        QTest::newRow("Lua library") << "string.form" << "format";
        QTest::newRow("Lua keyword") << "whil" << "while";
    }
    void completionAfterTwoLetters() {
        QFETCH(QString, typed);
        QFETCH(QString, offered);
        type(typed);
        QTRY_VERIFY(Form1->SynMemo1->isListActive());
        QCOMPARE(currentCompletion(), offered);
        // With the list open, Tab accepts the entry and types no tab, which the endsWith check
        // below would show.
        QTest::keyClick(Form1->SynMemo1, Qt::Key_Tab);  // take it
        QVERIFY(!Form1->SynMemo1->isListActive());
        QVERIFY2(Form1->SynMemo1->text(1).endsWith(offered), qPrintable(Form1->SynMemo1->text(1)));
    }

    // `before` is in the editor before the caret and `after` behind it; then `typed` is typed.
    void noListInTextOrComments_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("comment") << "" << "-- fillc" << "";
        QTest::newRow("string") << "" << "s = 'fillc" << "";
        QTest::newRow("closed string") << "s = \"" << "fillc" << "\"";
        QTest::newRow("long string") << "" << "s = [[ fillc" << "";
        QTest::newRow("closed long string") << "s = [[ " << "fillc" << " ]]";
        // The level has to match: "]]" does not close a string opened with "[==[", so the caret is
        // still inside it.
        QTest::newRow("long string of a level") << "s = [==[ ]] " << "fillc" << " ]==]";
        QTest::newRow("long string over lines") << "s = [[\n" << "fillc" << "\n]]";
        QTest::newRow("long comment") << "--[[ " << "fillc" << " ]]";
        QTest::newRow("long comment over lines") << "--[==[\n]]\n" << "fillc" << "\n]==]";
    }
    void noListInTextOrComments() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Form1->SynMemo1->insert(before + after);
        const long caret = Form1->SynMemo1->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
        // insert() leaves the caret in front of the new text, so it is moved on by the length of
        // `before`. Scintilla positions count bytes, hence the UTF-8 size: for `s = "` the caret
        // moves 5.
        Form1->SynMemo1->SendScintilla(QsciScintilla::SCI_GOTOPOS, static_cast<unsigned long>(caret + before.toUtf8().size()));
        type(typed);
        // A missing list cannot be waited for, so the event loop gets 50 ms in which a wrong one
        // could show up.
        QTest::qWait(50);
        QVERIFY(!Form1->SynMemo1->isListActive());
        // Completes the word to "fillcircle(", which in code would open a call tip.
        type(QStringLiteral("ircle("));
        QCOMPARE(Form1->Completion->callTip(), QString());
    }

    void listAndTipAfterClosedLongComments() {
        // Both comments are closed before the caret, the second on the next line. The "(" in the
        // first must not count as an open call, and its "]]" must not end it.
        Form1->SynMemo1->insert(QStringLiteral("--[==[ ( ]] ]==] --[[\n]] "));
        Form1->SynMemo1->setCursorPosition(2, 3);
        type(QStringLiteral("fillc"));
        QTRY_VERIFY(Form1->SynMemo1->isListActive());
        QCOMPARE(currentCompletion(), QStringLiteral("fillcircle"));
        // Escape closes the list without taking the entry, so that the rest of the name can be
        // typed by hand.
        QTest::keyClick(Form1->SynMemo1, Qt::Key_Escape);
        // The comma inside [[ , ]] is text. Two commas separate arguments, which makes the caret's
        // argument the third, radius.
        type(QStringLiteral("ircle(1, [[ , ]], "));
        QCOMPARE(Form1->Completion->callTipParameter(), QStringLiteral("radius"));
    }

    void oneLetterWaitsForCtrlSpace() {
        type(QStringLiteral("p"));
        QTest::qWait(50);
        QVERIFY(!Form1->SynMemo1->isListActive());
        QTest::keyClick(Form1->SynMemo1, Qt::Key_Space, Qt::ControlModifier);
        QTRY_VERIFY(Form1->SynMemo1->isListActive());
        QVERIFY(Form1->SynMemo1->text(1) == QLatin1String("p"));  // no blank typed
    }

    void callTipWhileTheArgumentsAreTyped() {
        type(QStringLiteral("fillcircle("));
        QCOMPARE(Form1->Completion->callTip(), QStringLiteral("fillcircle(x, y, radius)\nx: centre x in pixels"));
        QCOMPARE(Form1->Completion->callTipParameter(), QStringLiteral("x"));
        // The innermost open call decides. max has no entry, so the tip goes away and does not
        // fall back to fillcircle.
        type(QStringLiteral("10, max(1, 2"));
        QCOMPARE(Form1->Completion->callTip(), QString());  // inside max(), which names no function
        // Closing max() returns to fillcircle. Its own commas are the one after 10 and this one,
        // giving the third parameter; the comma between 1 and 2 belonged to max.
        type(QStringLiteral("), "));
        QCOMPARE(Form1->Completion->callTip(), QStringLiteral("fillcircle(x, y, radius)\nradius: radius in pixels"));
        QCOMPARE(Form1->Completion->callTipParameter(), QStringLiteral("radius"));
        type(QStringLiteral("5)"));
        QCOMPARE(Form1->Completion->callTip(), QString());
        type(QStringLiteral(" print(string.format("));
        QVERIFY(Form1->Completion->callTip().startsWith(QStringLiteral("string.format(formatstring, ...)")));
        // The first ")" closes string.format and leaves print open. The "(" in quotes opens
        // nothing, so the tip is print's.
        type(QStringLiteral("'%d', score) x = '(' "));
        QVERIFY(Form1->Completion->callTip().startsWith(QStringLiteral("print(...)")));
    }

    // The tip teaches the parameter; the runtime's usage text, which names
    // some parameters differently, is left to F1.
    void callTipNamesTheParameterBeingTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("second");
        QTest::newRow("openwindow, first") << "openwindow(" << "width: window width in pixels, 1 to 32767";
        QTest::newRow("openwindow, third") << "openwindow(640, 480, " << "depth: bits per pixel: 32 (or 16, 24, 8; 0 takes the desktop's)";
        // Without parameters there is nothing to name, so the line below the signature holds the
        // description.
        QTest::newRow("no parameters") << "cls(" << "Second spelling of clearscreen: the same function.";
        QTest::newRow("Lua library") << "print(" << "Writes its arguments, separated by tabs, and a line end to standard output.";
    }
    void callTipNamesTheParameterBeingTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, second);
        type(typed);
        // Takes everything after the first line end, that is, the tip without its signature line.
        QCOMPARE(Form1->Completion->callTip().section(QLatin1Char('\n'), 1), second);
    }
    void noCallTipShowsAUsageText() {
        for (const TFunctionEntry& e : IdeFunctionReference().functions) {
            // The upper bound is inclusive, to try one argument too many: fillcircle with three
            // parameters is asked for 0 to 3, and a function without any still for 0.
            for (int parameter = 0; parameter <= e.params.size(); ++parameter) {
                QVERIFY2(!CallTipText(IdeFunctionReference(), e.name, parameter).contains(QStringLiteral("Usage:")),
                         qPrintable(e.name));
            }
        }
    }

    void completionInsideAnArgumentList() {
        type(QStringLiteral("fillcircle(mous"));
        QTRY_VERIFY(Form1->SynMemo1->isListActive());
        QCOMPARE(currentCompletion(), QStringLiteral("mouseb"));  // the first of mouseb ... mousex, mousey
        // The list is still open and follows the typing: "mousex" moves the selection on from
        // mouseb.
        type(QStringLiteral("ex"));
        QCOMPARE(currentCompletion(), QStringLiteral("mousex"));
        QTest::keyClick(Form1->SynMemo1, Qt::Key_Tab);
        QCOMPARE(Form1->SynMemo1->text(1), QStringLiteral("fillcircle(mousex"));
        // The tip for the open call has to return after the list is done, which may take some
        // turns of the event loop.
        QTRY_COMPARE(Form1->Completion->callTip(), QStringLiteral("fillcircle(x, y, radius)\nx: centre x in pixels"));
    }

    void ctrlSpaceIsNamedInTheEditMenu() {
        QAction* complete = Form1->findChild<QAction*>(QStringLiteral("menuComplete"));
        QVERIFY(complete);
        QVERIFY(Form1->menuEdit->actions().contains(complete));
        QCOMPARE(complete->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Space));
        // One letter brings up no list by itself, so the list below can only come from the menu
        // action.
        type(QStringLiteral("p"));
        complete->trigger();
        QTRY_VERIFY(Form1->SynMemo1->isListActive());
    }

    void theReferenceTablesAreThere() {
        QStringList titles;
        for (const TReferenceTable& t : IdeReferenceTables()) titles.append(t.title);
        for (const char* title : {"Key codes", "Mouse buttons", "Colours and alpha", "The frame timer",
                                  "Bitmap-font sheets", "Mono-font sheets", "Sound volumes", "File numbers and modes"}) {
            QVERIFY2(titles.contains(QLatin1String(title)), title);
        }
        QVERIFY(FindReferenceTable(QStringLiteral("Key codes"))->markdown.contains(QStringLiteral("| Up, Down, Right, Left | 273, 274, 275, 276 |")));
        // A section's code block may hold lines that look like headings.
        const QList<TReferenceTable> parsed = TablesFromMarkdown(QStringLiteral(
            "# R\n## Functions\n### box\nno\n## Tables for game writers\n### A\n```\n### not a title\n```\n### B\nb\n"));
        // Only A and B count. "box" stands under another "##" heading, and "### not a title" is
        // inside a code fence, so it stays part of A's text.
        QCOMPARE(parsed.size(), 2);
        QCOMPARE(parsed[0].title, QStringLiteral("A"));
        QCOMPARE(parsed[0].markdown, QStringLiteral("```\n### not a title\n```\n"));
        QCOMPARE(parsed[1].markdown, QStringLiteral("b\n"));
    }

    void searchingAKeyCodeFindsTheTable() {
        TReferenceWindow* w = Form1->Reference;
        Form1->menuReference->trigger();
        w->SearchEdit->setText(QStringLiteral("273"));
        // The title holds no digits, so this match shows that the search also reads the contents
        // of the tables.
        QVERIFY(listed(w->EntryList).contains(QStringLiteral("Key codes")));
        w->EntryList->setCurrentItem(w->EntryList->findItems(QStringLiteral("Key codes"), Qt::MatchExactly).value(0));
        QVERIFY(w->EntryView->toPlainText().contains(QStringLiteral("273")));
        // The search text is removed first so that the list shows the whole area, not just the
        // tables with 273 in them.
        w->SearchEdit->clear();
        w->AreaList->setCurrentItem(w->AreaList->findItems(QStringLiteral("Tables"), Qt::MatchExactly).value(0));
        QCOMPARE(listed(w->EntryList).size(), IdeReferenceTables().size());
    }

    void keystatePointsToTheKeyCodes() {
        TReferenceWindow* w = Form1->Reference;
        w->ShowEntry(QStringLiteral("keystate"));
        const QString html = EntryHtml(*IdeFunctionReference().find(QStringLiteral("keystate")));
        QVERIFY2(html.contains(QStringLiteral("<a href=\"table:Key codes\">Key codes</a>")), qPrintable(html));
        QVERIFY(!html.contains(QStringLiteral(" below")));
        // Emits the browser's signal in place of a mouse click, which would need the link's place
        // on the page. The "table:" prefix marks the rest of the address as a table title.
        emit w->EntryView->anchorClicked(QUrl(QStringLiteral("table:Key codes")));
        QCOMPARE(w->ShownEntry(), QStringLiteral("Key codes"));
        QVERIFY(w->EntryView->toPlainText().contains(QStringLiteral("Keypad Enter")));
    }

    void keywordsAreExplained() {
        const QStringList keywords = QStringLiteral("and break do else elseif end false for function goto if in "
                                                    "local nil not or repeat return then true until while")
                                         .split(QLatin1Char(' '));
        for (const QString& name : keywords) {
            const TFunctionEntry* e = IdeFunctionReference().find(name);
            // The null check comes first, so a missing keyword fails the test with its name and is
            // not dereferenced. A description that is just "keyword" does not count as an
            // explanation.
            QVERIFY2(e && e->description != QLatin1String("keyword") && !e->example.isEmpty(), qPrintable(name));
        }
        Form1->Reference->ShowEntry(QStringLiteral("while"));
        QVERIFY(Form1->Reference->EntryView->toPlainText().contains(QStringLiteral("as long as a condition is true")));
        QVERIFY(Form1->Reference->EntryView->toPlainText().contains(QStringLiteral("while lives > 0 do")));
    }

    void f1OpensTheEntryOfTheWordUnderTheCaret() {
        type(QStringLiteral("fillcircle(1, 2, 3)"));
        // Column 4 is between "fill" and "circle", so F1 has to look up the whole word around the
        // caret, not the part before it.
        Form1->SynMemo1->setCursorPosition(1, 4);
        Form1->activateWindow();
        QApplication::setActiveWindow(Form1);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTest::keyClick(Form1->SynMemo1, Qt::Key_F1);
        QTRY_VERIFY(Form1->Reference->isVisible());
        // A modal window would block the editor, which is used again below while the reference is
        // open.
        QVERIFY(!Form1->Reference->isModal());
        QCOMPARE(Form1->Reference->ShownEntry(), QStringLiteral("fillcircle"));
        QVERIFY(Form1->Reference->EntryView->toPlainText().contains(QStringLiteral("Usage: fillcircle (x,y,radius)")));
        // The editor stays usable beside it.
        Form1->SynMemo1->insert(QStringLiteral("-- "));
        // The text went in at the caret, still in column 4, so opening the reference did not move
        // it.
        QVERIFY(Form1->SynMemo1->text(1).startsWith(QStringLiteral("fill-- ")));
        QCOMPARE(session->driver.seen, QStringList());
    }

    void referenceSearchAndAreas() {
        TReferenceWindow* w = Form1->Reference;
        Form1->menuReference->trigger();
        QVERIFY(w->isVisible());
        QCOMPARE(w->AreaList->item(0)->text(), QStringLiteral("All areas"));
        // With no search text and no area chosen, the list holds the functions, the Lua names and
        // the tables together.
        QCOMPARE(w->EntryList->count(), IdeFunctionReference().functions.size() + IdeFunctionReference().lua.size() +
                                            IdeReferenceTables().size());
        w->SearchEdit->setText(QStringLiteral("circle"));
        const QStringList found = listed(w->EntryList);
        // The search matches inside names as well: "circle" also finds fillcircle.
        QVERIFY(found.contains(QStringLiteral("fillcircle")) && found.contains(QStringLiteral("circle")));
        QVERIFY(!found.contains(QStringLiteral("box")));
        w->SearchEdit->clear();
        const QString area = IdeFunctionReference().find(QStringLiteral("fillcircle"))->area;
        w->AreaList->setCurrentItem(w->AreaList->findItems(area, Qt::MatchExactly).value(0));
        for (const QString& name : listed(w->EntryList)) {
            QCOMPARE(IdeFunctionReference().find(name)->area, area);
        }
        QVERIFY(listed(w->EntryList).contains(QStringLiteral("fillcircle")));
        // A name without an entry is searched for.
        w->ShowEntry(QStringLiteral("playerscore"));
        // playerscore is a variable of the script, not a documented name. It ends up in the search
        // field, and since nothing matches, the list is empty.
        QCOMPARE(w->SearchEdit->text(), QStringLiteral("playerscore"));
        QCOMPARE(w->EntryList->count(), 0);
    }
};

QTEST_MAIN(IdeReference)
#include "ide_reference.moc"
