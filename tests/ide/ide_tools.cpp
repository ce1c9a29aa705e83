// Running scripts in the real vexo runtime and building executables with
// the real fusetool, from the IDE's commands.

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

#include <cerrno>
#include <csignal>

#include "EditorGutter.h"
#include "ErrorLines.h"
#include "GameFiles.h"
#include "GameWindowPlace.h"
#include "IdeTestSupport.h"
#include "OutputLog.h"
#include "StoredFilesDialog.h"
#include "StrippedRuntime.h"
#include "ToolProcess.h"
#include "Unit1.h"
#include "WindowScale.h"

namespace {

// Each statement ends in a line feed, so buildThenRunTheExecutable can append a fourth print
// straight after it and still have valid Lua.
const QByteArray ThreeLines = "print('one')\nprint('two')\nprint('three')\n";

// Runs append to this text and don't replace it, so a test that runs twice sees both outputs
// unless it clears Memo1 in between.
QString pane() { return Form1->Memo1->toPlainText(); }

// A run goes on while the IDE does: wait until it has ended.
bool runEnded() { return QTest::qWaitFor([] { return !Form1->ProgramRunning(); }, 30000); }

// True only if both run controls and both compile controls are disabled and both stop controls are
// enabled, so a toolbar button out of step with its menu entry is caught too.
bool commandsWhileRunning() {
    return !Form1->speedRunApp->isEnabled() && !Form1->menuRunApp->isEnabled() &&
           !Form1->speedCompile->isEnabled() && !Form1->menuCompile->isEnabled() &&
           Form1->speedStop->isEnabled() && Form1->menuStop->isEnabled();
}

// A script that prints the runtime's process number, then runs until stopped.
QByteArray endless(const QByteArray& loop) {
    // The first field of /proc/self/stat is the number of the process that reads it, and '*n'
    // reads just that number. Lua opens the file inside the runtime itself, so the printed line
    // gives the test the process it must later find gone.
    return "local stat = io.open('/proc/self/stat')\nprint(stat:read('*n'))\nstat:close()\n" + loop + "\n";
}

// Signal 0 delivers nothing and only checks that the process exists. ESRCH is the one error that
// means it is gone; a refusal such as EPERM counts as still there. A child that has exited but has
// not been waited for also still exists, so a true result shows that it was reaped.
bool processGone(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

// Tests of the IDE's tools, from plain parsing functions up to whole runs and builds. Most tests
// make their own TIdeSession, start it through startOn and then act on the shared Form1 and
// IdeState as a user would. Answers to dialogs are queued on s.driver before the action that opens
// them, and driver.seen and driver.unexpected are compared afterwards. Runs go on in the
// background and need runEnded, while builds are checked as soon as the command returns. Qt Test
// feeds the rows of a slot ending in _data to the slot of the same name.
class IdeTools : public QObject {
    Q_OBJECT

    // A session whose IDE folder holds links to the real vexo and fusetool,
    // started on `script` (in the home folder) with `text`.
    static bool startOn(TIdeSession& s, const QString& script, const QByteArray& text) {
        // The keywords, the tools and the script all have to be in place before start, which gets
        // the script's path as its argument.
        s.sandbox.writeKeywords();
        // On false the session has not been started, so callers wrap startOn in QVERIFY, which
        // leaves the test before it touches Form1.
        if (!s.sandbox.linkTools()) return false;
        TIdeSandbox::writeFile(s.sandbox.homeDir() + script, text);
        s.start({s.sandbox.homeDir() + script});
        return true;
    }

private slots:
    // Blanks separate words, and a quote that opens a word keeps the blanks up to the closing
    // quote and is then dropped. A quote further inside a word keeps its blanks too but stays in
    // the text.
    void splitCommandLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("plain") << "/opt/vx/vexo /home/a/game.lua"
                               << QStringList{"/opt/vx/vexo", "/home/a/game.lua"};
        QTest::newRow("quoted with blanks") << "\"/opt/my vx/vexo\" \"/home/a/my game.lua\""
                                            << QStringList{"/opt/my vx/vexo", "/home/a/my game.lua"};
        // Without quotes the folder "my vx" breaks in two, so this line gives three words and the
        // first one is no longer the program's path.
        QTest::newRow("unquoted blanks cut") << "/opt/my vx/vexo \"g.lua\""
                                             << QStringList{"/opt/my", "vx/vexo", "g.lua"};
        QTest::newRow("quotes inside a word stay") << "a\"b c\"d e" << QStringList{"a\"b c\"d", "e"};
        QTest::newRow("many blanks") << "  x   y  " << QStringList{"x", "y"};
        // An empty pair of quotes still counts as a word. If it were dropped, the script would
        // move into first place and be taken for the program.
        QTest::newRow("empty quoted program") << "\"\" \"/a.lua\"" << QStringList{"", "/a.lua"};
    }
    void splitCommandLine() {
        QFETCH(QString, line);
        QFETCH(QStringList, words);
        QCOMPARE(SplitCommandLine(line), words);
    }

    // The window goes to the right of the IDE if it fits there, otherwise to the left edge of the
    // screen, otherwise nowhere in particular. Its top follows the IDE's top but does not rise
    // above the usable screen.
    void gameWindowOpensBesideTheIde_data() {
        QTest::addColumn<QRect>("ide");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QString>("place");  // SDL_VIDEO_WINDOW_POS, "" for none
        // The IDE ends at 0 + 809, and 8 pixels of gap give x = 817. That leaves 1600 - 817 = 783
        // pixels, which is enough.
        QTest::newRow("room on the right") << QRect(0, 0, 809, 622) << QRect(0, 0, 1600, 900) << "817,0";
        // The IDE reaches the right edge at 900 + 700 = 1600, so only the 900 pixels on its left
        // are free, and the window starts at the screen's x = 0.
        QTest::newRow("room on the left only") << QRect(900, 50, 700, 600) << QRect(0, 20, 1600, 880) << "0,50";
        // x is 10 + 800 + 8 = 818. The IDE's top is 0 but the usable area begins at 30, so y is
        // raised to 30.
        QTest::newRow("below a panel") << QRect(10, 0, 800, 600) << QRect(0, 30, 1920, 1050) << "818,30";
        // Only 100 pixels are free on the left and 1024 - 909 = 115 on the right.
        QTest::newRow("no room") << QRect(100, 50, 809, 622) << QRect(0, 0, 1024, 768) << "";
        // There is a strip of 1400 - 817 = 583 pixels on the right, but that is too little, while
        // the 783 of the first row are accepted.
        QTest::newRow("a strip too narrow") << QRect(0, 0, 809, 622) << QRect(0, 0, 1400, 900) << "";
    }
    void gameWindowOpensBesideTheIde() {
        QFETCH(QRect, ide);
        QFETCH(QRect, screen);
        QFETCH(QString, place);
        QProcessEnvironment environment;
        AddGameWindowPlace(environment, ide, screen);
        // value() gives an empty string for a variable that is not set, which is what the rows
        // without a place expect.
        QCOMPARE(environment.value(QStringLiteral("SDL_VIDEO_WINDOW_POS")), place);
    }

    // CR LF is one line end and a lone CR is one as well. Text left after the last line end still
    // becomes a line, so "a\r\nb\rc" gives three lines, each closed by a line feed.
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

    // The first run starts with Shift+F5 and the second with the toolbar button. With no program
    // running Shift+F5 starts one; stopEndsAnEndlessGame uses the same keys to stop one.
    void runTwiceAccumulatesSixLines() {
        TIdeSession s;
        QVERIFY2(startOn(s, QStringLiteral("three.lua"), ThreeLines), "VEXO_BINARY / FUSETOOL_BINARY");
        QVERIFY(Form1->speedRunApp->isEnabled());
        Form1->SynMemo1->setFocus();
        QTest::keyClick(Form1->SynMemo1, Qt::Key_F5, Qt::ShiftModifier);
        QVERIFY(runEnded());
        QCOMPARE(pane(), QStringLiteral("one\ntwo\nthree\n"));
        QCOMPARE(IdeState.toolOutput, QStringLiteral("one\ntwo\nthree\n"));
        Form1->speedRunApp->click();
        QVERIFY(runEnded());
        QCOMPARE(pane(), QStringLiteral("one\ntwo\nthree\none\ntwo\nthree\n"));
        // Running a script must leave the IDE's own working folder as it was, even though the
        // script lies in another folder.
        QCOMPARE(QDir::currentPath() + QLatin1Char('/'), s.sandbox.ideDir());
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void runSavesAModifiedNamedScriptFirst() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("edit.lua"), "print('old')\n"));
        // The text has no final line feed, while the file compared at the end has one: saving adds
        // it.
        Form1->SynMemo1->setText(QStringLiteral("print('new')"));
        QVERIFY(Form1->SynMemo1->isModified());
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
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
        // No run was started, so this returns at once. Had the failed save been ignored, it would
        // wait for that run to end, and the empty pane expected below would show the mistake.
        QVERIFY(runEnded());
        QCOMPARE(s.driver.seen.size(), 1);
        QVERIFY(s.driver.seen.first().startsWith(QStringLiteral("Error|")));
        // The text stays marked as modified, so the user's edit is not taken for saved.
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
        // Together with the empty driver.seen, this shows that the key neither saved the text nor
        // opened a dialog to ask for a name.
        QVERIFY(Form1->SynMemo1->isModified());
        QCOMPARE(s.driver.seen, QStringList());
    }

    // Both the IDE folder and the script's name contain a blank, so the runtime's path and the
    // script's path each have to survive as one word, in a run and in a build.
    void pathsWithBlanks() {
        TIdeSession s(QStringLiteral("my ide"));
        QVERIFY(startOn(s, QStringLiteral("my game.lua"), "print('ran')\n"));
        // Checks the setup: without a blank in the runtime's path the rest would prove nothing
        // about quoting.
        QVERIFY(IdeState.runtimePath.contains(QLatin1Char(' ')));
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
        QCOMPARE(pane(), QStringLiteral("ran\n"));

        Form1->menuCompile->trigger();
        // The executable is named after the script without its extension and lies beside it: "my
        // game.lua" gives "my game".
        const QString built = s.sandbox.homeDir() + QStringLiteral("my game");
        QVERIFY(QFileInfo(built).isExecutable());
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void scriptErrorAppearsInThePane() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("err.lua"), "x = 1\ny = 2\nerror('boom')\n"));
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
        // Only the end is compared, because the script's folder, which differs from one sandbox to
        // the next, comes before the file name.
        QVERIFY2(pane().endsWith(QStringLiteral("err.lua:3: boom\n")), qPrintable(pane()));
    }

    void runtimeMessageNamesItsScriptLine() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("pos.lua"), "x = 1\nleft(1)\nprint('on')\n"));
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
        // The script is named as Lua names it in its own messages.
        QVERIFY2(pane().contains(QStringLiteral("Usage: left (string,length)\n/")), qPrintable(pane()));
        QVERIFY2(pane().endsWith(QStringLiteral("/pos.lua:2: in main chunk\non\n")), qPrintable(pane()));
    }

    void bigOutputOnBothChannelsDoesNotStall() {
        TIdeSession s;
        // Each channel gets 20,000 lines of 41 bytes, about 820,000 bytes, far more than a pipe
        // holds. If the IDE left either one unread, the script would block in a write and runEnded
        // would time out.
        QVERIFY(startOn(s, QStringLiteral("big.lua"),
                        "for i = 1, 20000 do print(string.rep('x', 40)) "
                        "io.stderr:write(string.rep('e', 40), '\\n') end\nprint('end')\n"));
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
        // 20,001 lines read: the last 10,000 kept under the notice, and the empty block after the last LF.
        QCOMPARE(Form1->Memo1->document()->blockCount(), 10002);
        // 20,001 lines less the 10,000 kept makes 10,001 dropped. The notice takes the first
        // block, so the count above is 1 + 10,000 + 1 = 10,002.
        QCOMPARE(Form1->Memo1->document()->firstBlock().text(), TOutputLog::DroppedNotice(10001));
        QVERIFY(pane().endsWith(QStringLiteral("end\n")));
        // The text looked for is one 'e' plus 39 more, a full stderr line. That channel is drained
        // but not shown in the pane.
        QVERIFY(!pane().contains(QLatin1Char('e') + QString(39, QLatin1Char('e'))));
    }

    void recordGifFilmsBesideTheScript() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("film.lua"),
                        "openwindow(64, 48, 32, 'film')\nfor i = 1, 5 do cls() fillcircle(32, 24, i * 4) redraw() wait(30) end\n"));
        QVERIFY(Form1->menuRecordGif->isEnabled());
        // The film takes the script's base name and folder, so film.lua gives film.gif beside it.
        const QString film = s.sandbox.homeDir() + QStringLiteral("film.gif");
        Form1->menuRecordGif->trigger();
        QVERIFY(Form1->ProgramRunning());
        // Recording is a run like the others, so its command is disabled until the program has
        // ended.
        QVERIFY(!Form1->menuRecordGif->isEnabled());
        QVERIFY(runEnded());
        QVERIFY(TIdeSandbox::readFile(film).startsWith("GIF89a"));
        QVERIFY2(pane().endsWith(QStringLiteral("The film is in %1\n").arg(film)), qPrintable(pane()));
        QVERIFY(Form1->menuRecordGif->isEnabled());
        // A plain run afterwards films nothing; a script that shows no frame leaves no film and says so.
        QFile::remove(film);
        // The first film was removed above, so a file found after this run could only mean that
        // recording had stayed switched on.
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
        QVERIFY(!QFileInfo::exists(film));
        // The new text is not saved by hand. The "no window" line expected below shows that
        // recording ran the edited text.
        Form1->SynMemo1->setText(QStringLiteral("print('no window')"));
        Form1->menuRecordGif->trigger();
        QVERIFY(runEnded());
        QVERIFY(!QFileInfo::exists(film));
        QVERIFY2(pane().endsWith(QStringLiteral("no window\nNo film was made: the script showed no frame.\n")), qPrintable(pane()));
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void outputArrivesWhileTheProgramRuns() {
        TIdeSession s;
        // The script prints one line and then waits for a file called 'go'. This holds the program
        // at a known point, so the test can look at the IDE in the middle of a run without relying
        // on timing.
        QVERIFY(startOn(s, QStringLiteral("live.lua"),
                        "print('first')\n"
                        "while not io.open('go') do os.execute('sleep 0.02') end\n"
                        "print('second')\n"));
        Form1->menuRunApp->trigger();
        // The macro keeps handling events while it polls, so output can reach the pane. The script
        // cannot get past its loop yet, so a match proves that the line came through before the
        // program ended.
        QTRY_COMPARE_WITH_TIMEOUT(pane(), QStringLiteral("first\n"), 20000);
        QVERIFY(Form1->ProgramRunning());
        QVERIFY(commandsWhileRunning());
        // The IDE goes on: the text can be edited while the game runs.
        Form1->SynMemo1->setFocus();
        QTest::keyClicks(Form1->SynMemo1, QStringLiteral("-- "));
        QVERIFY(Form1->SynMemo1->text().startsWith(QStringLiteral("-- print('first')")));
        // Creating the file releases the loop. The script opens 'go' by its bare name, so this
        // also relies on the game running in the script's folder.
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("go"), "");
        QVERIFY(runEnded());
        QCOMPARE(pane(), QStringLiteral("first\nsecond\n"));
        QCOMPARE(IdeState.toolOutput, QStringLiteral("first\nsecond\n"));
        QVERIFY(Form1->speedRunApp->isEnabled() && Form1->menuRunApp->isEnabled());
        QVERIFY(Form1->speedCompile->isEnabled() && Form1->menuCompile->isEnabled());
        QVERIFY(!Form1->speedStop->isEnabled() && !Form1->menuStop->isEnabled());
    }

    // Three kinds of loop are paired with the three ways to stop: one that makes no runtime calls,
    // one that reads keys, and one that draws without reading them. Stopping must not depend on
    // the script's help.
    void stopEndsAnEndlessGame_data() {
        QTest::addColumn<QByteArray>("loop");
        QTest::addColumn<QString>("how");
        QTest::newRow("busy, no window") << QByteArray("while true do end") << "menu";
        QTest::newRow("window, reads keys") << QByteArray("openwindow(160, 120, 32, 'endless')\n"
                                                          "while true do cls() redraw() getkey() end")
                                            << "toolbar";
        QTest::newRow("window, never reads keys") << QByteArray("openwindow(160, 120, 32, 'endless')\n"
                                                                "while true do cls() redraw() end")
                                                  << "Shift+F5";
    }
    void stopEndsAnEndlessGame() {
        QFETCH(QByteArray, loop);
        QFETCH(QString, how);
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("endless.lua"), endless(loop)));
        Form1->menuRunApp->trigger();
        // Waiting for the line feed ensures that the whole number has arrived. A number cut short
        // would name a different process.
        QTRY_VERIFY_WITH_TIMEOUT(pane().endsWith(QLatin1Char('\n')), 20000);
        const qint64 pid = pane().trimmed().toLongLong();
        QVERIFY(pid > 0);
        // The process must be seen alive first, or finding it gone at the end would prove nothing.
        QVERIFY(!processGone(pid));
        if (how == QLatin1String("menu")) {
            Form1->menuStop->trigger();
        } else if (how == QLatin1String("toolbar")) {
            Form1->speedStop->click();
        } else {
            Form1->SynMemo1->setFocus();
            QTest::keyClick(Form1->SynMemo1, Qt::Key_F5, Qt::ShiftModifier);
        }
        QVERIFY(runEnded());
        QVERIFY(pane().endsWith(QStringLiteral("\nStopped.\n")));
        // "Stopped." comes from the IDE and goes only to the pane; toolOutput keeps just what the
        // program itself wrote.
        QCOMPARE(IdeState.toolOutput, QString::number(pid) + QLatin1Char('\n'));
        QVERIFY(processGone(pid));
        QVERIFY(Form1->speedRunApp->isEnabled());
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void closingWhileAGameRunsAsksFirst() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("endless.lua"), endless("while true do end")));
        Form1->menuRunApp->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(pane().endsWith(QLatin1Char('\n')), 20000);
        const qint64 pid = pane().trimmed().toLongLong();
        s.driver.then(TModalDriver::clickStandard(QMessageBox::No));
        // Answering No must refuse the close and leave the game running, which the next line
        // checks.
        QVERIFY(!Form1->close());
        QVERIFY(Form1->ProgramRunning());
        s.driver.then(TModalDriver::clickStandard(QMessageBox::Yes));
        QVERIFY(Form1->close());
        // There is no wait here: by the time close() returns, the program has to be ended and
        // reaped, so that no game outlives the IDE.
        QVERIFY(processGone(pid));
        QCOMPARE(s.driver.seen, QStringList(2, QStringLiteral("Warning!|A program is still running.\nStop it and quit?")));
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void errorLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::newRow("lua error") << "/home/a/game.lua:12: attempt to call a nil value" << "/home/a/game.lua" << 12;
        QTest::newRow("relative") << "./lib/helper.lua:3: boom" << "./lib/helper.lua" << 3;
        QTest::newRow("runtime position") << "game.lua:7: in fillcircle" << "game.lua" << 7;
        QTest::newRow("blanks in the path") << "/home/a/my game.lua:2: x" << "/home/a/my game.lua" << 2;
        QTest::newRow("colon in the message") << "g.lua:4: bad: value.lua:9: y" << "g.lua" << 4;
        QTest::newRow("plain output") << "score: 12" << "" << 0;
        QTest::newRow("no line number") << "game.lua: oops" << "" << 0;
        QTest::newRow("line 0") << "game.lua:0: oops" << "" << 0;
        // A chunk loaded from a string has a name in brackets and no file that could be opened, so
        // it gives no position.
        QTest::newRow("not a script") << "[string \"x\"]:1: oops" << "" << 0;
        QTest::newRow("usage text") << "Usage: fillcircle (x,y,radius)" << "" << 0;
    }
    void errorLines() {
        QFETCH(QString, text);
        QFETCH(QString, file);
        QFETCH(int, line);
        const auto position = ParseErrorLine(text);
        // line > 0 is how a row says that a position is expected. The two members are read only
        // after this check, as the optional may be empty.
        QCOMPARE(position.has_value(), line > 0);
        if (!position) return;
        QCOMPARE(position->file, file);
        QCOMPARE(position->line, line);
    }

    void runEndingWithAnErrorJumpsToItsLine() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("err7.lua"),
                        "print('start')\nlocal a = 1\nlocal b = 2\n\n-- the fault:\n\nundefinedfunction()\nprint('never')\n"));
        // The cursor starts on another line, so that finding it on the fault later shows that the
        // run moved it.
        Form1->SynMemo1->setCursorPosition(1, 2);
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
        QVERIFY2(pane().endsWith(QStringLiteral("err7.lua:7: attempt to call global 'undefinedfunction' (a nil value)\n")),
                 qPrintable(pane()));
        int line, index;
        Form1->SynMemo1->getCursorPosition(&line, &index);
        QCOMPARE(line, 6);
        QCOMPARE(index, 0);
        QCOMPARE(Form1->Gutter->errorLine(), 6);
        // The mark stays until that line is edited.
        Form1->SynMemo1->setCursorPosition(0, 0);
        Form1->SynMemo1->insert(QStringLiteral("-- "));
        QCOMPARE(Form1->Gutter->errorLine(), 6);
        Form1->SynMemo1->setCursorPosition(6, 0);
        Form1->SynMemo1->insert(QStringLiteral("x = 1 "));
        QCOMPARE(Form1->Gutter->errorLine(), -1);
        // A save takes the mark away too, wherever the fix was.
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
        QCOMPARE(Form1->Gutter->errorLine(), 6);
        Form1->SynMemo1->setCursorPosition(0, 0);
        Form1->SynMemo1->insert(QStringLiteral("-- "));
        Form1->SaveScript();
        QCOMPARE(Form1->Gutter->errorLine(), -1);
    }

    void aMisspeltNameShowsItsHintAndStillLandsOnTheLine() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("hint.lua"), "x = 1\nfilcircle(1, 2, 3)\n"));
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
        QVERIFY2(pane().contains(QStringLiteral("hint.lua:2: attempt to call global 'filcircle' (a nil value)\n")), qPrintable(pane()));
        QVERIFY2(pane().endsWith(QStringLiteral("hint.lua:2: did you mean 'fillcircle'?\n")), qPrintable(pane()));
        int line, index;
        Form1->SynMemo1->getCursorPosition(&line, &index);
        QCOMPARE(line, 1);
        QCOMPARE(Form1->Gutter->errorLine(), 1);
    }

    void errorLinesInThePaneAreLinks() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("main.lua"), "x = 1\nrequire('helper')\n"));
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("helper.lua"), "y = 2\nerror('in the helper')\n");
        const QString main = IdeState.currentFile;
        // The pane is filled by hand, without a run: block 0 is plain text, block 1 names a
        // position and block 2 is plain again.
        Form1->Memo1->setPlainText(QStringLiteral("text before\n") + main + QStringLiteral(":2: required here\nafter\n"));
        // The underline is looked up in the layout's formats, where a syntax highlighter puts its
        // marks, not in the text's own character format. value(0) gives a default format without
        // underline if the list is empty, so a missing link fails the comparison and does not
        // crash.
        QCOMPARE(Form1->Memo1->document()->findBlockByNumber(1).layout()->formats().value(0).format.fontUnderline(), true);
        QVERIFY(Form1->Memo1->document()->findBlockByNumber(0).layout()->formats().isEmpty());

        // A double-click on the line.
        QWidget* viewport = Form1->Memo1->viewport();
        // cursorRect is a thin box at the start of the line. The 20 pixels added below move the
        // click onto the text itself.
        const QRect lineBox = Form1->Memo1->cursorRect(QTextCursor(Form1->Memo1->document()->findBlockByNumber(1)));
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, lineBox.center() + QPoint(20, 0));
        int line, index;
        Form1->SynMemo1->getCursorPosition(&line, &index);
        QCOMPARE(line, 1);
        QCOMPARE(Form1->Gutter->errorLine(), 1);
        // A single click follows it too; a drag that selects text does not.
        const QPoint onLine = lineBox.center() + QPoint(20, 0);
        Form1->SynMemo1->setCursorPosition(0, 0);
        // The delay is longer than the double-click interval, so this press is not joined with the
        // double-click before it and counts as the start of a drag.
        QTest::mousePress(viewport, Qt::LeftButton, {}, onLine, QApplication::doubleClickInterval() + 100);
        QTest::mouseMove(viewport, onLine + QPoint(60, 0));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, onLine + QPoint(60, 0));
        QVERIFY(Form1->Memo1->textCursor().hasSelection());
        Form1->SynMemo1->getCursorPosition(&line, &index);
        QCOMPARE(line, 0);
        // Drops the selection made by the drag, so that the next click starts without one.
        Form1->Memo1->moveCursor(QTextCursor::Start);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, onLine, QApplication::doubleClickInterval() + 100);
        Form1->SynMemo1->getCursorPosition(&line, &index);
        QCOMPARE(line, 1);

        // A run whose error lies in another script opens that one.
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
        QCOMPARE(IdeState.currentFile, s.sandbox.homeDir() + QStringLiteral("helper.lua"));
        Form1->SynMemo1->getCursorPosition(&line, &index);
        QCOMPARE(line, 1);

        // Enter with the pane's cursor on a line.
        QTextCursor cursor(Form1->Memo1->document()->findBlockByNumber(1));
        Form1->Memo1->setTextCursor(cursor);
        Form1->Memo1->setFocus();
        QTest::keyClick(Form1->Memo1, Qt::Key_Return);
        QCOMPARE(IdeState.currentFile, main);
        Form1->SynMemo1->getCursorPosition(&line, &index);
        QCOMPARE(line, 1);
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void runtimePositionUnderItsOwnMessageIsReached() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("usage.lua"), "cls()\nx = 1\nfillcircle(1)\nsync()\n"));
        // A runtime that answers as vexo does under VEXO_SCRIPT_POSITIONS: its message, then the position.
        IdeState.runtimePath = s.sandbox.root() + QStringLiteral("fake-vexo");
        // The script exits with 1 and prints nothing unless VEXO_SCRIPT_POSITIONS is 1, so the
        // pane's text also proves that the IDE set the variable. Otherwise it ends with exit code
        // 0, and the jump must happen all the same.
        TIdeSandbox::writeFile(IdeState.runtimePath,
                               "#!/bin/sh\n[ \"$VEXO_SCRIPT_POSITIONS\" = 1 ] || exit 1\n"
                               "echo 'Usage: fillcircle (x,y,radius)'\necho 'usage.lua:3: in fillcircle'\n");
        // The file needs the execute permission, or the run would end in the error dialog tested
        // by runtimeThatCannotStartIsReported.
        QFile::setPermissions(IdeState.runtimePath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
        QCOMPARE(pane(), QStringLiteral("Usage: fillcircle (x,y,radius)\nusage.lua:3: in fillcircle\n"));
        int line, index;
        Form1->SynMemo1->getCursorPosition(&line, &index);
        QCOMPARE(line, 2);
        QCOMPARE(Form1->Gutter->errorLine(), 2);
    }

    void runtimeIsAskedForScriptPositions() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("env.lua"), "print(os.getenv('VEXO_SCRIPT_POSITIONS'))\n"));
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
        QCOMPARE(pane(), QStringLiteral("1\n"));
    }

    // Options -> Window scale reaches the game as VEXO_SCALE and is kept in
    // ide.ini, read again at the next start; vexo.conf keeps its one line.
    void windowScaleReachesTheGameAndIsKept() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("scale.lua"), "print(os.getenv('VEXO_SCALE'))\n"));
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
        // os.getenv gives nil for a variable that does not exist, so until a scale is chosen
        // VEXO_SCALE is not set at all.
        QCOMPARE(pane(), QStringLiteral("nil\n"));
        for (const auto& [action, printed] : {std::pair{"menuScale3", "3"}, std::pair{"menuScaleAuto", "auto"}}) {
            auto* choice = Form1->findChild<QAction*>(QString::fromLatin1(action));
            QVERIFY(choice);
            choice->trigger();
            // Cleared because runs append; the comparison below expects the output of this run
            // alone.
            Form1->Memo1->clear();
            Form1->menuRunApp->trigger();
            QVERIFY(runEnded());
            QCOMPARE(pane(), QString::fromLatin1(printed) + QLatin1Char('\n'));
        }
        QCOMPARE(ReadWindowScale(s.sandbox.configDir()), QStringLiteral("auto"));
        Form1->findChild<QAction*>(QStringLiteral("menuScale2"))->trigger();
        // The value in memory is emptied before reading, so the 2 has to come from the saved
        // settings.
        IdeState.windowScale.clear();
        QCOMPARE(ReadWindowScale(s.sandbox.configDir()), QStringLiteral("2"));
        QVERIFY(!QFileInfo::exists(s.sandbox.configDir() + QStringLiteral("vexo.conf")));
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
        // The folder is made for both rows, so they differ only in whether the file exists. In the
        // second row it exists but has no execute permission.
        QDir().mkpath(s.sandbox.root() + QStringLiteral("nowhere"));
        if (fileExists) TIdeSandbox::writeFile(IdeState.runtimePath, "print('m')\n");
        s.driver.then(TModalDriver::acceptDialog());
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
        QCOMPARE(s.driver.seen.size(), 1);
        QVERIFY(s.driver.seen.first().startsWith(QStringLiteral("Error|")));
        // The message has to name the path that was tried, so that the user can see which runtime
        // setting is wrong.
        QVERIFY(s.driver.seen.first().contains(IdeState.runtimePath));
        QCOMPARE(pane(), QString());
    }

    void buildThenRunTheExecutable() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("game.lua"), ThreeLines));
        QVERIFY(Form1->speedCompile->isEnabled());
        // Unsaved edits are saved first, as a run does: what is on screen is built.
        Form1->SynMemo1->setText(ThreeLines + QStringLiteral("print('edited')"));
        Form1->SynMemo1->setFocus();
        QTest::keyClick(Form1->SynMemo1, Qt::Key_F7);
        // No wait is needed after F7, as the build has finished when the key click returns. No
        // dialog is expected either, because this script names no files.
        const QString built = s.sandbox.homeDir() + QStringLiteral("game");
        QVERIFY(QFileInfo(built).isExecutable());
        QVERIFY(!Form1->SynMemo1->isModified());
        QCOMPARE(QDir::currentPath() + QLatin1Char('/'), s.sandbox.ideDir());

        QProcess run;
        // The game starts outside the script's folder, so it has to carry its script inside and
        // cannot pick it up from the working folder.
        run.setWorkingDirectory(s.sandbox.root());
        run.start(built, {});
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.readAllStandardOutput(), QByteArray("one\ntwo\nthree\nedited\n"));
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void filesNamedInScript() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("assets")) && QDir(dir.path()).mkpath(QStringLiteral("lib")));
        for (const char* name : {"a.png", "assets/b.wav", "data.txt", "game.lua", "note.txt", "lib/x.lua"})
            TIdeSandbox::writeFile(dir.filePath(QString::fromLatin1(name)), "x");
        // The text mixes names to keep with names to refuse: a path with "./" and a doubled slash,
        // a file in comments of both kinds, a repeated name, a missing file, paths leading outside
        // the folder and the script itself.
        const QString text = QStringLiteral(
            "loadimage(\"a.png\") loadsound('./assets//b.wav')\n"
            "-- \"note.txt\" is only in a comment\n"
            "--[[ 'note.txt' \n nor here ]] open(\"data.txt\", \"r\") open('a.png')\n"
            "print(\"missing.png\", '../x', '/etc/hostname', \"game.lua\", 'lib', 'it\\'s')\n");
        // a.png appears twice but is listed once, and "./assets//b.wav" is reduced to
        // "assets/b.wav". The folder 'lib' counts as well as files do. note.txt exists but is
        // named only in comments, and game.lua is left out because it is the script being built.
        QCOMPARE(FilesNamedInScript(text, dir.path(), QStringLiteral("game.lua")),
                 QStringList({QStringLiteral("a.png"), QStringLiteral("assets/b.wav"), QStringLiteral("data.txt"),
                              QStringLiteral("lib")}));
    }

    // The files the script names are offered in the dialog, stored as the
    // user left them, and the game is bound to a stripped runtime: it runs
    // from any folder.
    void buildStoresTheNamedFilesWithAStrippedRuntime() {
        TIdeSession s;
        const QByteArray script = "print(io.open('data.txt'):read('*l'))\n"
                                  "print(fileexists('assets/pic.png'), fileexists('notes.txt'))\n";
        QVERIFY(startOn(s, QStringLiteral("game.lua"), script));
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("data.txt"), "stored line\n");
        QVERIFY(QDir().mkpath(s.sandbox.homeDir() + QStringLiteral("assets")));
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("assets/pic.png"), "picture");
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("notes.txt"), "not wanted");
        QString offered;
        // offered is captured by reference, which holds because the dialog opens and closes within
        // the key click below, while the variable still exists. A widget of another type is left
        // unanswered.
        s.driver.then([&offered](QWidget* w) {
            auto* dialog = qobject_cast<TStoredFilesDialog*>(w);
            if (!dialog) return;
            offered = dialog->memoStoredFiles->toPlainText();
            // Plays a user who removes notes.txt and leaves an empty line behind. The empty line
            // must not count as a file, hence the 2 in the message below.
            dialog->memoStoredFiles->setPlainText(QStringLiteral("data.txt\n\nassets/pic.png\n"));
            dialog->accept();
        });
        Form1->SynMemo1->setFocus();
        QTest::keyClick(Form1->SynMemo1, Qt::Key_F7);
        // The names come in the order in which the script uses them, not sorted: data.txt stands
        // before assets/pic.png.
        QCOMPARE(offered, QStringLiteral("data.txt\nassets/pic.png\nnotes.txt"));
        QVERIFY(s.driver.allAnswered());
        QCOMPARE(pane(), QStringLiteral("Built %1game with 2 stored files\n").arg(s.sandbox.homeDir()));

        // Away from the home folder the game cannot find data.txt or the picture on disk, so what
        // it prints must come from the files stored in it.
        const QString moved = s.sandbox.root() + QStringLiteral("elsewhere/game");
        QVERIFY(QDir().mkpath(QFileInfo(moved).path()));
        QVERIFY(QFile::rename(s.sandbox.homeDir() + QStringLiteral("game"), moved));
        QVERIFY(!HasSymbolTable(moved));
        // The sizes are compared only if the runtime has a symbol table. If it has none, stripping
        // removes nothing and the game, with its script and files added, need not be smaller.
        if (HasSymbolTable(IdeState.runtimePath)) QVERIFY(QFileInfo(moved).size() < QFileInfo(IdeState.runtimePath).size());
        QProcess run;
        run.setWorkingDirectory(s.sandbox.root());
        run.start(moved, {});
        QVERIFY(run.waitForFinished(30000));
        // The second value is false because notes.txt was taken off the list, although it still
        // lies beside the script.
        QCOMPARE(run.readAllStandardOutput(), QByteArray("stored line\ntrue\tfalse\n"));
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void cancellingTheFileDialogBuildsNothing() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("game.lua"), "print(io.open('data.txt'):read('*l'))\n"));
        // The file has to exist, since only existing files are offered, and without one there
        // would be no dialog to cancel.
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("data.txt"), "x\n");
        s.driver.then(TModalDriver::cancelDialog());
        Form1->menuCompile->trigger();
        QVERIFY(s.driver.allAnswered());
        QVERIFY(!QFileInfo::exists(s.sandbox.homeDir() + QStringLiteral("game")));
        QCOMPARE(pane(), QString());
    }

    // Share... writes the portable folder and its tarball beside the script;
    // a second share asks before it replaces the first.
    void shareWritesThePortableFolder() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("game.lua"), "print(io.open('data.txt'):read('*l'))\n"));
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("data.txt"), "shared line\n");
        QVERIFY(Form1->menuShare->isEnabled());
        s.driver.then(TModalDriver::acceptDialog());
        Form1->menuShare->trigger();
        QVERIFY(s.driver.allAnswered());
        const QString folder = s.sandbox.homeDir() + QStringLiteral("game-portable");
        QVERIFY2(pane().startsWith(QStringLiteral("Built %1 (").arg(folder)), qPrintable(pane()));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral(".tar.gz")));
        // The Lua library travels in the folder, so the game does not depend on the one installed
        // on the other machine.
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/lib/liblua5.2.so.0")));
        QProcess run;
        // data.txt is not in this folder, so the line printed below must come from what was
        // shared.
        run.setWorkingDirectory(s.sandbox.root());
        run.start(folder + QStringLiteral("/game"), {});
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.readAllStandardOutput(), QByteArray("shared line\n"));

        const QString before = pane();
        // The answers are used in order: the first accepts the dialog as before, the second says
        // No to replacing the folder that is already there.
        s.driver.then(TModalDriver::acceptDialog());
        s.driver.then(TModalDriver::clickStandard(QMessageBox::No));
        Form1->menuShare->trigger();
        QVERIFY(s.driver.allAnswered());
        // Refusing leaves the pane as it was, and the next line checks that the game from the
        // first share is still in place.
        QCOMPARE(pane(), before);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/game")));
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    // The extension is cut off whatever it is, so game.txt gives "game" just as game.lua does.
    void buildUsesTheBaseNameWhateverTheExtension() {
        TIdeSession s;
        QVERIFY(startOn(s, QStringLiteral("game.txt"), "print('txt')\n"));
        Form1->speedCompile->click();
        QVERIFY(QFileInfo(s.sandbox.homeDir() + QStringLiteral("game")).isExecutable());
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The class is defined in
// this source file, not in a header, so its moc output has to be included after it for Q_OBJECT to
// link.
QTEST_MAIN(IdeTools)
#include "ide_tools.moc"
