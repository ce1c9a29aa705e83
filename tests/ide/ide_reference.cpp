// What the IDE teaches: the function reference window, F1, completion lists
// and call tips, all from the function data.

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QtTest>

#include "EditorCompletion.h"
#include "FunctionReference.h"
#include "IdeResources.h"
#include "IdeTestSupport.h"
#include "ReferenceWindow.h"
#include "Unit1.h"

namespace {

QString currentCompletion() {
    QByteArray text(512, '\0');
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

    static void type(const QString& text) { QTest::keyClicks(Form1->SynMemo1, text); }

private slots:
    void init() {
        session = new TIdeSession;
        session->sandbox.writeKeywords();
        TIdeSandbox::writeFile(session->sandbox.homeDir() + QStringLiteral("g.lua"), "local playerscore = 0\n\n");
        session->start({session->sandbox.homeDir() + QStringLiteral("g.lua")});
        Form1->SynMemo1->setFocus();
        Form1->SynMemo1->setCursorPosition(1, 0);
        QTRY_VERIFY(Form1->Completion->ready());
    }
    void cleanup() {
        delete session;
        session = nullptr;
    }

    void theDataNamesEveryFunction() {
        const TFunctionReference& reference = IdeFunctionReference();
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
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QString generated = qEnvironmentVariable("VEXO_GENERATED_DIR");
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
        QTest::newRow("Lua library") << "string.form" << "format";
        QTest::newRow("Lua keyword") << "whil" << "while";
    }
    void completionAfterTwoLetters() {
        QFETCH(QString, typed);
        QFETCH(QString, offered);
        type(typed);
        QTRY_VERIFY(Form1->SynMemo1->isListActive());
        QCOMPARE(currentCompletion(), offered);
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
        Form1->SynMemo1->SendScintilla(QsciScintilla::SCI_GOTOPOS, static_cast<unsigned long>(caret + before.toUtf8().size()));
        type(typed);
        QTest::qWait(50);
        QVERIFY(!Form1->SynMemo1->isListActive());
        type(QStringLiteral("ircle("));
        QCOMPARE(Form1->Completion->callTip(), QString());
    }

    void listAndTipAfterClosedLongComments() {
        Form1->SynMemo1->insert(QStringLiteral("--[==[ ( ]] ]==] --[[\n]] "));
        Form1->SynMemo1->setCursorPosition(2, 3);
        type(QStringLiteral("fillc"));
        QTRY_VERIFY(Form1->SynMemo1->isListActive());
        QCOMPARE(currentCompletion(), QStringLiteral("fillcircle"));
        QTest::keyClick(Form1->SynMemo1, Qt::Key_Escape);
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
        QCOMPARE(Form1->Completion->callTip(), QStringLiteral("fillcircle(x, y, radius)\nUsage: fillcircle (x,y,radius)"));
        QCOMPARE(Form1->Completion->callTipParameter(), QStringLiteral("x"));
        type(QStringLiteral("10, max(1, 2"));
        QCOMPARE(Form1->Completion->callTip(), QString());  // inside max(), which names no function
        type(QStringLiteral("), "));
        QCOMPARE(Form1->Completion->callTip(), QStringLiteral("fillcircle(x, y, radius)\nUsage: fillcircle (x,y,radius)"));
        QCOMPARE(Form1->Completion->callTipParameter(), QStringLiteral("radius"));
        type(QStringLiteral("5)"));
        QCOMPARE(Form1->Completion->callTip(), QString());
        type(QStringLiteral(" print(string.format("));
        QVERIFY(Form1->Completion->callTip().startsWith(QStringLiteral("string.format(formatstring, ...)")));
        type(QStringLiteral("'%d', score) x = '(' "));
        QVERIFY(Form1->Completion->callTip().startsWith(QStringLiteral("print(...)")));
    }

    void f1OpensTheEntryOfTheWordUnderTheCaret() {
        type(QStringLiteral("fillcircle(1, 2, 3)"));
        Form1->SynMemo1->setCursorPosition(1, 4);
        Form1->activateWindow();
        QApplication::setActiveWindow(Form1);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTest::keyClick(Form1->SynMemo1, Qt::Key_F1);
        QTRY_VERIFY(Form1->Reference->isVisible());
        QVERIFY(!Form1->Reference->isModal());
        QCOMPARE(Form1->Reference->ShownEntry(), QStringLiteral("fillcircle"));
        QVERIFY(Form1->Reference->EntryView->toPlainText().contains(QStringLiteral("Usage: fillcircle (x,y,radius)")));
        // The editor stays usable beside it.
        Form1->SynMemo1->insert(QStringLiteral("-- "));
        QVERIFY(Form1->SynMemo1->text(1).startsWith(QStringLiteral("fill-- ")));
        QCOMPARE(session->driver.seen, QStringList());
    }

    void referenceSearchAndAreas() {
        TReferenceWindow* w = Form1->Reference;
        Form1->menuReference->trigger();
        QVERIFY(w->isVisible());
        QCOMPARE(w->AreaList->item(0)->text(), QStringLiteral("All areas"));
        QCOMPARE(w->EntryList->count(), IdeFunctionReference().functions.size() + IdeFunctionReference().lua.size());
        w->SearchEdit->setText(QStringLiteral("circle"));
        const QStringList found = listed(w->EntryList);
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
        QCOMPARE(w->SearchEdit->text(), QStringLiteral("playerscore"));
        QCOMPARE(w->EntryList->count(), 0);
    }
};

QTEST_MAIN(IdeReference)
#include "ide_reference.moc"
