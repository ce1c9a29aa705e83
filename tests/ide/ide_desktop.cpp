// The IDE under a real window manager (openbox on a private Xvfb), driven as
// a user would with xdotool: an error line reached after F5, an endless game
// stopped, Make Executable and Share... through their list of files, a
// print flood that leaves the IDE's memory flat and its editor answering,
// an example opened from File > Examples and run, and a Save as answered by
// typing a name and Enter.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Starts out as a failure: a program that does not start, runs too long or crashes leaves -1, so a
// status of 0 means it ran and succeeded.
struct TResult {
    int status = -1;
    QString out;
};

class IdeDesktop : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QProcess xserver;
    QProcess windowManager;
    QProcess ide;
    QProcessEnvironment env;
    QString window;  // the IDE's main window

    TResult run(const QString& program, const QStringList& args, int timeoutMs = 10000) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        TResult r;
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        return r;
    }
    TResult xdotool(const QStringList& args) { return run(QStringLiteral("xdotool"), args); }
    void key(const QString& keys) {
        xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys.split(QLatin1Char(' ')));
    }
    void type(const QString& text) { xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text}); }
    QString home() const { return dir.path() + QStringLiteral("/home/"); }
    QByteArray file(const QString& name) const {
        QFile f(home() + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool windowShown(const QString& name) {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name}).status == 0;
    }
    bool activateIde() {
        return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window}).status == 0;
    }
    // Whether the IDE has a program running (a child process of it).
    bool programRunning() {
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
            if (!stat.open(QIODevice::ReadOnly)) continue;
            // pid (name) state ppid ...: the name may hold blanks, so count from its ")".
            const QByteArray line = stat.readAll();
            const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (rest.size() > 1 && rest[1].toLongLong() == ide.processId()) return true;
        }
        return false;
    }
    // "Position: x,y (screen: 0)", as xdotool tells where a window stands.
    QString windowPlace(const QString& id) {
        return xdotool({QStringLiteral("getwindowgeometry"), id}).out.section(QLatin1Char('\n'), 1, 1).trimmed();
    }
    // A click into the editor, well inside it.
    void clickEditor() {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("400"), QStringLiteral("300")});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }
    // The script's lines, replacing what the editor holds.
    void replaceText(const QStringList& lines) {
        key(QStringLiteral("ctrl+a"));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) key(QStringLiteral("Escape Return"));  // no completion list takes the line end
            type(lines[i]);
        }
        key(QStringLiteral("Escape"));
    }

private slots:
    void initTestCase() {
        const QStringList tools{QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("xdotool"),
                                QStringLiteral("wmctrl")};
        for (const QString& tool : tools) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) QSKIP(qPrintable(tool + QStringLiteral(" is not installed")));
        }
        QVERIFY(dir.isValid());
        QDir().mkpath(home());
        QDir().mkpath(dir.path() + QStringLiteral("/config"));

        xserver.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                               QStringLiteral("0"), QStringLiteral("1600x900x24"), QStringLiteral("-nolisten"),
                                               QStringLiteral("tcp"), QStringLiteral("-noreset")});
        QVERIFY(xserver.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(xserver.canReadLine(), 10000);
        const QString display = QLatin1Char(':') + QString::fromLatin1(xserver.readLine()).trimmed();

        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("SDL_VIDEODRIVER"), QStringLiteral("x11"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        env.remove(QStringLiteral("SESSION_MANAGER"));

        windowManager.setProcessEnvironment(env);
        windowManager.start(QStringLiteral("openbox"), {});
        QVERIFY(windowManager.waitForStarted());
        QVERIFY(QTest::qWaitFor([this] { return run(QStringLiteral("wmctrl"), {QStringLiteral("-m")}).status == 0; }, 10000));

        QFile script(home() + QStringLiteral("game.lua"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("-- a game\n");
        script.close();
        ide.setProcessEnvironment(env);
        ide.setWorkingDirectory(home());
        ide.start(qEnvironmentVariable("VEXO_IDE_BINARY"), {QStringLiteral("game.lua")});
        QVERIFY(ide.waitForStarted());
        const TResult found = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                             QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                             QStringLiteral("^VEXO-IDE$")}, 20000);
        QCOMPARE(found.status, 0);
        window = found.out.split(QLatin1Char('\n')).first();
        xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), window, QStringLiteral("0"), QStringLiteral("0")});
        QVERIFY(activateIde());
        clickEditor();
    }

    void cleanupTestCase() {
        if (ide.state() != QProcess::NotRunning) {
            ide.kill();
            ide.waitForFinished();
        }
        // The window manager is a client of the X server, so it ends first.
        windowManager.terminate();
        windowManager.waitForFinished(3000);
        xserver.terminate();
        xserver.waitForFinished(3000);
    }

    // Checks that a run with an error moves the caret to the failing line, by typing a mark there
    // and looking for it in the saved file.
    void f5LandsOnTheErrorLine() {
        replaceText({QStringLiteral("x = 1"), QStringLiteral("y = 2"), QStringLiteral("z = 3"),
                     QStringLiteral("nosuchfunction()"), QStringLiteral("print(x)")});
        key(QStringLiteral("ctrl+Home"));
        key(QStringLiteral("F5"));
        // The run saves first; after it the caret is on line 4.
        QVERIFY(QTest::qWaitFor([this] { return file(QStringLiteral("game.lua")).startsWith("x = 1"); }, 10000));
        QVERIFY(QTest::qWaitFor([this] { return !programRunning(); }, 10000));
        // The process being gone does not mean the IDE has handled its end; this pause leaves time
        // for the caret to move.
        QTest::qWait(200);
        type(QStringLiteral("XY"));
        key(QStringLiteral("Escape"));
        key(QStringLiteral("ctrl+s"));
        QTRY_COMPARE_WITH_TIMEOUT(file(QStringLiteral("game.lua")),
                                  QByteArray("x = 1\ny = 2\nz = 3\nXYnosuchfunction()\nprint(x)\n"), 10000);
    }

    void stopEndsAnEndlessGame() {
        QVERIFY(activateIde());
        replaceText({QStringLiteral("openwindow(200, 150, 32, 'endless')"),
                     QStringLiteral("while true do cls() redraw() getkey() end")});
        key(QStringLiteral("F5"));
        QVERIFY(QTest::qWaitFor([this] { return windowShown(QStringLiteral("^endless$")); }, 15000));
        QVERIFY(programRunning());
        // The screen has room beside the IDE (at the left edge, 809 wide): the game opens there.
        const TResult where = xdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^endless$"),
                                       QStringLiteral("getwindowgeometry")});
        const QString position = where.out.section(QStringLiteral("Position: "), 1).section(QLatin1Char(' '), 0, 0);
        QVERIFY2(position.section(QLatin1Char(','), 0, 0).toInt() >= 809, qPrintable(where.out));
        QVERIFY(activateIde());
        key(QStringLiteral("shift+F5"));
        QVERIFY(QTest::qWaitFor([this] { return !windowShown(QStringLiteral("^endless$")); }, 10000));
        QVERIFY(QTest::qWaitFor([this] { return !programRunning(); }, 5000));
    }

    // F7 on a script that names a file: the list of files to store comes up,
    // Tab reaches its OK button, and the built game carries the file.
    void f7OffersTheNamedFilesAndStoresThem() {
        QVERIFY(activateIde());
        QFile data(home() + QStringLiteral("data.txt"));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write("desk line\n");
        data.close();
        replaceText({QStringLiteral("print(io.open('data.txt'):read('*l'))")});
        key(QStringLiteral("F7"));
        QVERIFY(QTest::qWaitFor([this] { return windowShown(QStringLiteral("^Files to store$")); }, 10000));
        QTest::qWait(300);
        key(QStringLiteral("Tab"));
        key(QStringLiteral("Return"));
        QVERIFY(QTest::qWaitFor([this] { return QFileInfo(home() + QStringLiteral("game")).isExecutable(); }, 20000));
        QVERIFY(QTest::qWaitFor([this] { return !windowShown(QStringLiteral("^Files to store$")); }, 5000));
        QVERIFY(QFile::rename(home() + QStringLiteral("game"), dir.path() + QStringLiteral("/game")));
        QVERIFY(QFile::remove(home() + QStringLiteral("data.txt")));
        QProcess game;
        game.setWorkingDirectory(QStringLiteral("/"));
        game.start(dir.path() + QStringLiteral("/game"), {});
        QVERIFY(game.waitForFinished(20000));
        QCOMPARE(game.readAllStandardOutput(), QByteArray("desk line\n"));
    }

    // Project > Share..., reached from the keyboard (Alt, then the arrows):
    // the same list of files, then the portable folder and its tarball.
    void shareFromTheProjectMenu() {
        QVERIFY(activateIde());
        QFile data(home() + QStringLiteral("data.txt"));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write("shared line\n");
        data.close();
        key(QStringLiteral("alt"));
        QTest::qWait(400);
        key(QStringLiteral("Right Right"));
        QTest::qWait(300);
        key(QStringLiteral("Down"));
        QTest::qWait(400);
        // From the first item down past Execute Script and Restart on Save
        // (Stop is off, so skipped) to Share...
        key(QStringLiteral("Down Down Down"));
        QTest::qWait(300);
        key(QStringLiteral("Return"));
        QVERIFY(QTest::qWaitFor([this] { return windowShown(QStringLiteral("^Files to store$")); }, 10000));
        QTest::qWait(300);
        key(QStringLiteral("Tab"));
        key(QStringLiteral("Return"));
        const QString folder = home() + QStringLiteral("game-portable");
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(folder + QStringLiteral(".tar.gz")); }, 60000));
        QVERIFY(QFile::remove(home() + QStringLiteral("data.txt")));
        QProcess game;
        game.setWorkingDirectory(QStringLiteral("/"));
        game.start(folder + QStringLiteral("/game"), {});
        QVERIFY(game.waitForFinished(20000));
        QCOMPARE(game.readAllStandardOutput(), QByteArray("shared line\n"));
    }

    // Resident memory of the IDE, in kB.
    qint64 ideMemory() {
        QFile status(QStringLiteral("/proc/%1/status").arg(ide.processId()));
        if (!status.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        return -1;
    }

    void aPrintFloodLeavesMemoryFlat() {
        QVERIFY(activateIde());
        replaceText({QStringLiteral("i = 0"), QStringLiteral("while true do i = i + 1 print('flood', i) end")});
        key(QStringLiteral("ctrl+s"));
        QVERIFY(QTest::qWaitFor([this] { return file(QStringLiteral("game.lua")).startsWith("i = 0"); }, 10000));
        const qint64 before = ideMemory();
        QVERIFY(before > 0);
        key(QStringLiteral("F5"));
        QVERIFY(QTest::qWaitFor([this] { return programRunning(); }, 10000));
        qint64 most = before;
        QElapsedTimer flood;
        flood.start();
        bool typed = false;
        while (flood.elapsed() < 40000) {
            QTest::qWait(1000);
            most = std::max(most, ideMemory());
            if (!typed && flood.elapsed() > 20000) {
                // Halfway: the editor takes keys and saves while the flood goes
                // on; the save restarts the flood where it was.
                key(QStringLiteral("ctrl+End Return"));
                type(QStringLiteral("Q=1"));
                key(QStringLiteral("Escape ctrl+s"));
                QVERIFY(QTest::qWaitFor([this] { return file(QStringLiteral("game.lua")).endsWith("end\nQ=1\n"); }, 5000));
                typed = true;
            }
        }
        QVERIFY(programRunning());
        QVERIFY2(most - before < 200 * 1024, qPrintable(QStringLiteral("grew by %1 kB").arg(most - before)));
        key(QStringLiteral("shift+F5"));
        QVERIFY(QTest::qWaitFor([this] { return !programRunning(); }, 10000));
    }

    // F9 sets a breakpoint, F6 debugs, F10 steps a line at a time and F5
    // continues: the script's own files show where it is held.
    void debuggerHoldsAndStepsWithRealKeys() {
        QVERIFY(activateIde());
        QFile::remove(home() + QStringLiteral("stepped"));
        replaceText({QStringLiteral("local n = 41"), QStringLiteral("n = n + 1"),
                     QStringLiteral("io.open('stepped', 'w'):close()"), QStringLiteral("print(n)")});
        key(QStringLiteral("ctrl+Home"));
        key(QStringLiteral("Down"));
        key(QStringLiteral("F9"));
        key(QStringLiteral("F6"));
        QVERIFY(QTest::qWaitFor([this] { return programRunning(); }, 10000));
        QTest::qWait(1000);
        QVERIFY(programRunning());  // held at line 2
        key(QStringLiteral("F10"));
        QTest::qWait(500);
        QVERIFY(!QFile::exists(home() + QStringLiteral("stepped")));
        key(QStringLiteral("F10"));
        QVERIFY(QTest::qWaitFor([this] { return QFile::exists(home() + QStringLiteral("stepped")); }, 10000));
        QTest::qWait(300);
        QVERIFY(programRunning());  // held at line 4
        key(QStringLiteral("F5"));
        QVERIFY(QTest::qWaitFor([this] { return !programRunning(); }, 10000));
        key(QStringLiteral("ctrl+Home"));
        key(QStringLiteral("Down"));
        key(QStringLiteral("F9"));  // the breakpoint off again
    }

    // Restart on Save with real keys: the player walks right while Right is
    // held, a save brings the game back with the player where it stood, and
    // the window, where the player moved it, shows the same picture.
    void aSaveBringsThePlayerBackWhereItWas() {
        QVERIFY(activateIde());
        QFile::remove(home() + QStringLiteral("x.txt"));
        replaceText({QStringLiteral("openwindow(160, 120, 32, 'walker') x = 20"),
                     QStringLiteral("while true do if keystate(275) then x = x + 2 end cls() fillbox(x, 50, x + 9, 59) "
                                    "io.open('x.txt', 'w'):write(x):close() sync() end")});
        key(QStringLiteral("F5"));
        QVERIFY(QTest::qWaitFor([this] { return windowShown(QStringLiteral("^walker$")); }, 15000));
        const QString game = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                      QStringLiteral("^walker$")}).out.split(QLatin1Char('\n')).first();
        // The player drags the window aside; the restart brings it back there.
        QCOMPARE(xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), game, QStringLiteral("900"),
                          QStringLiteral("500")}).status, 0);
        const QString placed = windowPlace(game);
        QVERIFY2(placed.startsWith(QStringLiteral("Position: 90")), qPrintable(placed));
        QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), game}).status == 0);
        QTest::qWait(300);
        xdotool({QStringLiteral("keydown"), QStringLiteral("Right")});
        QTest::qWait(400);
        xdotool({QStringLiteral("keyup"), QStringLiteral("Right")});
        QTest::qWait(500);
        // The game writes its x every frame, so a read may meet the file emptied.
        QByteArray walked;
        QVERIFY(QTest::qWaitFor([&] { return !(walked = file(QStringLiteral("x.txt"))).isEmpty(); }, 5000));
        QVERIFY2(walked.toInt() > 30, walked.constData());
        const QString before = dir.path() + QStringLiteral("/before.png"), after = dir.path() + QStringLiteral("/after.png");
        QCOMPARE(run(QStringLiteral("import"), {QStringLiteral("-window"), game, before}).status, 0);

        QVERIFY(activateIde());
        key(QStringLiteral("ctrl+End Return"));
        type(QStringLiteral("y=1"));
        key(QStringLiteral("Escape ctrl+s"));
        QVERIFY(QTest::qWaitFor([this] { return file(QStringLiteral("game.lua")).endsWith("end\ny=1\n"); }, 5000));
        QVERIFY(QTest::qWaitFor([this] { return !windowShown(QStringLiteral("^walker$")); }, 10000));
        QVERIFY(QTest::qWaitFor([this] { return windowShown(QStringLiteral("^walker$")); }, 15000));
        QVERIFY(QTest::qWaitFor([&] { return file(QStringLiteral("x.txt")) == walked; }, 5000));
        const QString again = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                       QStringLiteral("^walker$")}).out.split(QLatin1Char('\n')).first();
        QCOMPARE(windowPlace(again), placed);
        QCOMPARE(run(QStringLiteral("import"), {QStringLiteral("-window"), again, after}).status, 0);
        // ImageMagick's compare: status 0 when no pixel differs.
        QCOMPARE(run(QStringLiteral("compare"), {QStringLiteral("-metric"), QStringLiteral("AE"), before, after, QStringLiteral("null:")}).status, 0);
        QVERIFY(activateIde());
        key(QStringLiteral("shift+F5"));
        QVERIFY(QTest::qWaitFor([this] { return !programRunning(); }, 10000));
    }

    void anExampleFromTheFileMenuRuns() {
        QVERIFY(activateIde());
        key(QStringLiteral("alt+f"));  // File, its first item highlighted: New, Open, Examples
        QTest::qWait(300);
        key(QStringLiteral("Down Down Return"));
        QVERIFY(QTest::qWaitFor([this] { return windowShown(QStringLiteral("^Examples$")); }, 10000));
        QTest::qWait(300);
        type(QStringLiteral("pa"));  // the list's own search: paddle
        key(QStringLiteral("Return"));
        QVERIFY(QTest::qWaitFor([this] { return windowShown(QStringLiteral("^Copy the example into")); }, 10000));
        QTest::qWait(500);
        key(QStringLiteral("Return"));  // the home folder, where the dialog starts
        QVERIFY(QTest::qWaitFor([this] { return QFileInfo::exists(home() + QStringLiteral("paddle/assets/tune.wav")); }, 10000));
        QVERIFY(!file(QStringLiteral("paddle/paddle.lua")).isEmpty());
        QVERIFY(activateIde());
        clickEditor();
        key(QStringLiteral("F5"));
        QVERIFY(QTest::qWaitFor([this] { return windowShown(QStringLiteral("^VEXO paddle$")); }, 15000));
        QTest::qWait(500);
        QVERIFY(programRunning());
        key(QStringLiteral("Escape"));  // the game has the focus: Escape ends it
        if (!QTest::qWaitFor([this] { return !programRunning(); }, 5000)) {
            QVERIFY(activateIde());  // a window manager that gave the game no focus
            key(QStringLiteral("shift+F5"));
        }
        QVERIFY(QTest::qWaitFor([this] { return !programRunning(); }, 10000));
    }

    // "typed" is the beginning of an existing file's name, so the dialog offers a completion while
    // Return accepts the typed name. The new file is typed.lua, and the popup must not stay
    // behind.
    void saveAsWithTypedNameLeavesNoPopup() {
        QVERIFY(activateIde());
        QFile old(home() + QStringLiteral("typedname-old.lua"));  // what the name completion offers
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        key(QStringLiteral("ctrl+n"));
        type(QStringLiteral("print(1)"));
        key(QStringLiteral("Escape"));
        key(QStringLiteral("ctrl+s"));  // an unnamed text: Save as
        QVERIFY(QTest::qWaitFor([this] { return windowShown(QStringLiteral("^Save as")); }, 10000));
        QTest::qWait(300);
        type(QStringLiteral("typed"));
        // Time for the completion list to open before Return is pressed.
        QTest::qWait(500);
        key(QStringLiteral("Return"));
        QVERIFY(QTest::qWaitFor([this] { return file(QStringLiteral("typed.lua")) == "print(1)\n"; }, 10000));
        // The next click reaches the editor: it puts the caret before the text.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("64"),
                 QStringLiteral("64")});
        // A popup still open would take this click, and the Z would not land in front of print(1).
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        type(QStringLiteral("Z"));
        key(QStringLiteral("Escape"));
        key(QStringLiteral("ctrl+s"));
        QTRY_COMPARE_WITH_TIMEOUT(file(QStringLiteral("typed.lua")), QByteArray("Zprint(1)\n"), 10000);
    }

    // The previous test saved its text, so no question about changes holds up the closing. The
    // open reference window must not keep the process alive.
    void closeButtonEndsTheIdeWithItsReferenceOpen() {
        QVERIFY(activateIde());
        key(QStringLiteral("F1"));
        QVERIFY(QTest::qWaitFor([this] { return windowShown(QStringLiteral("^Function reference$")); }, 10000));
        // -i says that the window is given by its id, and -c asks it politely to close, as its
        // title bar button does.
        QCOMPARE(run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window}).status, 0);
        QVERIFY(ide.waitForFinished(10000));
        QCOMPARE(ide.exitCode(), 0);
    }
};

}  // namespace

// This process only starts others and waits for them, so it needs an event loop but no display of
// its own.
QTEST_GUILESS_MAIN(IdeDesktop)
#include "ide_desktop.moc"
