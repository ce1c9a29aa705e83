// Running scripts in the real vexo runtime and building executables with
// the real fusetool, from the IDE's commands.

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QToolButton>
#include <QtTest>

#include "IdeTestSupport.h"
#include "ToolProcess.h"
#include "Unit1.h"

namespace {

const QByteArray ThreeLines = "print('one')\nprint('two')\nprint('three')\n";

QString pane() { return Form1->Memo1->toPlainText(); }

}  // namespace

class IdeTools : public QObject {
    Q_OBJECT

    // A session whose IDE folder holds links to the real vexo and fusetool,
    // started on `script` (in the home folder) with `text`.
    static bool startOn(TIdeSession& s, const QString& script, const QByteArray& text) {
        s.sandbox.writeKeywords();
        if (!s.sandbox.linkTools()) return false;
        TIdeSandbox::writeFile(s.sandbox.homeDir() + script, text);
        s.start({s.sandbox.homeDir() + script});
        return true;
    }

private slots:
    void splitCommandLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("plain") << "/opt/vx/vexo /home/a/game.lua"
                               << QStringList{"/opt/vx/vexo", "/home/a/game.lua"};
        QTest::newRow("quoted with blanks") << "\"/opt/my vx/vexo\" \"/home/a/my game.lua\""
                                            << QStringList{"/opt/my vx/vexo", "/home/a/my game.lua"};
        QTest::newRow("unquoted blanks cut") << "/opt/my vx/vexo \"g.lua\""
                                             << QStringList{"/opt/my", "vx/vexo", "g.lua"};
        QTest::newRow("quotes inside a word stay") << "a\"b c\"d e" << QStringList{"a\"b c\"d", "e"};
        QTest::newRow("many blanks") << "  x   y  " << QStringList{"x", "y"};
        QTest::newRow("empty quoted program") << "\"\" \"/a.lua\"" << QStringList{"", "/a.lua"};
    }
    void splitCommandLine() {
        QFETCH(QString, line);
        QFETCH(QStringList, words);
        QCOMPARE(SplitCommandLine(line), words);
    }

    void collectLines_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("lines");
        QTest::newRow("line feeds") << QByteArray("a\nb\n") << "a\nb\n";
        QTest::newRow("carriage returns") << QByteArray("a\r\nb\rc") << "a\nb\nc\n";
        QTest::newRow("empty line kept") << QByteArray("\n\nx\n") << "\n\nx\n";
        QTest::newRow("nothing") << QByteArray() << "";
    }
    void collectLines() {
        QFETCH(QByteArray, output);
        QFETCH(QString, lines);
        QCOMPARE(CollectLines(output), lines);
    }

    void runTwiceAccumulatesSixLines() {
        TIdeSession s;
        QVERIFY2(startOn(s, QStringLiteral("three.lua"), ThreeLines), "VEXO_BINARY / FUSETOOL_BINARY");
        QVERIFY(Form1->speedRunApp->isEnabled());
        Form1->SynMemo1->setFocus();
        QTest::keyClick(Form1->SynMemo1, Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(pane(), QStringLiteral("one\ntwo\nthree\n"));
        QCOMPARE(IdeState.toolOutput, QStringLiteral("one\ntwo\nthree\n"));
        Form1->speedRunApp->click();
        QCOMPARE(pane(), QStringLiteral("one\ntwo\nthree\none\ntwo\nthree\n"));
        QCOMPARE(QDir::currentPath() + QLatin1Char('/'), s.sandbox.ideDir());
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void runSavesAModifiedNamedScriptFirst() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("edit.lua"), "print('old')\n"));
        Form1->SynMemo1->setText(QStringLiteral("print('new')"));
        QVERIFY(Form1->SynMemo1->isModified());
        Form1->menuRunApp->trigger();
        QCOMPARE(pane(), QStringLiteral("new\n"));
        QVERIFY(!Form1->SynMemo1->isModified());
        QCOMPARE(TIdeSandbox::readFile(IdeState.currentFile), QByteArray("print('new')\n"));
    }

    void runStopsWhenTheSaveFails() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("edit.lua"), "print('old')\n"));
        IdeState.currentFile = QStringLiteral("/proc/version");  // readable, never writable
        Form1->SynMemo1->setText(QStringLiteral("print('new')"));
        s.driver.then(TModalDriver::acceptDialog());
        Form1->menuRunApp->trigger();
        QCOMPARE(s.driver.seen.size(), 1);
        QVERIFY(s.driver.seen.first().startsWith(QStringLiteral("Error|")));
        QVERIFY(Form1->SynMemo1->isModified());
        QCOMPARE(pane(), QString());
    }

    void runOnAnUnnamedTextDoesNothing() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("x.lua"), "print('x')\n"));
        Form1->menuNew->trigger();
        Form1->SynMemo1->setText(QStringLiteral("print('unsaved')"));
        Form1->SynMemo1->setFocus();
        QTest::keyClick(Form1->SynMemo1, Qt::Key_F5);  // F5 works with the commands disabled
        QCOMPARE(pane(), QString());
        QVERIFY(Form1->SynMemo1->isModified());
        QCOMPARE(s.driver.seen, QStringList());
    }

    void pathsWithBlanks() {
        TIdeSession s(QStringLiteral("my ide"));
        QVERIFY(startOn(s, QStringLiteral("my game.lua"), "print('ran')\n"));
        QVERIFY(IdeState.runtimePath.contains(QLatin1Char(' ')));
        Form1->menuRunApp->trigger();
        QCOMPARE(pane(), QStringLiteral("ran\n"));

        Form1->menuCompile->trigger();
        const QString built = s.sandbox.homeDir() + QStringLiteral("my game");
        QVERIFY(QFileInfo(built).isExecutable());
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void scriptErrorAppearsInThePane() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("err.lua"), "x = 1\ny = 2\nerror('boom')\n"));
        Form1->menuRunApp->trigger();
        QVERIFY2(pane().endsWith(QStringLiteral("err.lua:3: boom\n")), qPrintable(pane()));
    }

    void runtimeMessageNamesItsScriptLine() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("pos.lua"), "x = 1\nleft(1)\nprint('on')\n"));
        Form1->menuRunApp->trigger();
        // The script is named as Lua names it in its own messages.
        QVERIFY2(pane().contains(QStringLiteral("Usage: left (string,length)\n/")), qPrintable(pane()));
        QVERIFY2(pane().endsWith(QStringLiteral("/pos.lua:2: in main chunk\non\n")), qPrintable(pane()));
    }

    void bigOutputOnBothChannelsDoesNotStall() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("big.lua"),
                        "for i = 1, 20000 do print(string.rep('x', 40)) "
                        "io.stderr:write(string.rep('e', 40), '\\n') end\nprint('end')\n"));
        Form1->menuRunApp->trigger();
        QCOMPARE(Form1->Memo1->document()->blockCount(), 20002);  // and the empty block after the last LF
        QVERIFY(pane().endsWith(QStringLiteral("end\n")));
        QVERIFY(!pane().contains(QLatin1Char('e') + QString(39, QLatin1Char('e'))));
    }

    void runtimeThatCannotStartIsReported_data() {
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("missing") << false;
        QTest::newRow("not executable") << true;
    }
    void runtimeThatCannotStartIsReported() {
        QFETCH(bool, fileExists);
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("m.lua"), "print('m')\n"));
        IdeState.runtimePath = s.sandbox.root() + QStringLiteral("nowhere/vexo");
        QDir().mkpath(s.sandbox.root() + QStringLiteral("nowhere"));
        if (fileExists) TIdeSandbox::writeFile(IdeState.runtimePath, "print('m')\n");
        s.driver.then(TModalDriver::acceptDialog());
        Form1->menuRunApp->trigger();
        QCOMPARE(s.driver.seen.size(), 1);
        QVERIFY(s.driver.seen.first().startsWith(QStringLiteral("Error|")));
        QVERIFY(s.driver.seen.first().contains(IdeState.runtimePath));
        QCOMPARE(pane(), QString());
    }

    void buildThenRunTheExecutable() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("game.lua"), ThreeLines));
        QVERIFY(Form1->speedCompile->isEnabled());
        // Unsaved edits are not built: the builder reads the file on disk.
        Form1->SynMemo1->setText(QStringLiteral("print('unsaved')"));
        Form1->SynMemo1->setFocus();
        QTest::keyClick(Form1->SynMemo1, Qt::Key_F7);
        const QString built = s.sandbox.homeDir() + QStringLiteral("game");
        QVERIFY(QFileInfo(built).isExecutable());
        QVERIFY(Form1->SynMemo1->isModified());
        QCOMPARE(QDir::currentPath() + QLatin1Char('/'), s.sandbox.ideDir());

        QProcess run;
        run.setWorkingDirectory(s.sandbox.root());
        run.start(built, {});
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.readAllStandardOutput(), QByteArray("one\ntwo\nthree\n"));
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void buildUsesTheBaseNameWhateverTheExtension() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("game.txt"), "print('txt')\n"));
        Form1->speedCompile->click();
        QVERIFY(QFileInfo(s.sandbox.homeDir() + QStringLiteral("game")).isExecutable());
    }
};

QTEST_MAIN(IdeTools)
#include "ide_tools.moc"
