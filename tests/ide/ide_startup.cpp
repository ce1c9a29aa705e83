// Start-up of the IDE: keyword list, program detection, the remembered
// script and the file argument.

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QToolButton>
#include <QtTest>

#include "IdeSettings.h"
#include "IdeTestSupport.h"
#include "Unit1.h"
#include "VexoLexer.h"

// Checks what the IDE makes of its surroundings at start-up. Apart from the help test, which runs
// the built program as a process of its own, each test lays out files in a sandbox, queues answers
// for the messages it expects, calls start() and then looks at IdeState and Form1. The order
// matters, because keyword list, programs beside the IDE, remembered script and file argument are
// all taken in during start(). The messages shown are collected in the driver's list, so a quiet
// start can be checked as well as a noisy one.
class IdeStartup : public QObject {
    Q_OBJECT

    static bool anyProjectCommandEnabled() {
        // True if at least one of the four is enabled, so its negation means that all are
        // disabled. Negating allProjectCommandsEnabled() would also accept a mixture.
        return Form1->speedRunApp->isEnabled() || Form1->menuRunApp->isEnabled() ||
               Form1->speedCompile->isEnabled() || Form1->menuCompile->isEnabled();
    }
    // Run and compile can differ: with only "vexo" beside the IDE the run pair is enabled and the
    // compile pair is not.
    static bool allProjectCommandsEnabled() {
        return Form1->speedRunApp->isEnabled() && Form1->menuRunApp->isEnabled() &&
               Form1->speedCompile->isEnabled() && Form1->menuCompile->isEnabled();
    }

private slots:
    void bareStart() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        s.start();
        QCOMPARE(Form1->windowTitle(), QStringLiteral("VEXO-IDE"));
        QVERIFY(Form1->findChild<QsciScintilla*>(QStringLiteral("SynMemo1")));
        QCOMPARE(Form1->SynMemo1->text(), QString());
        // Line and column count from 1, and the file part is empty without a script.
        QCOMPARE(Form1->StatusLineText(), QStringLiteral("Line: 1 Column: 1 File: "));
        QVERIFY(!anyProjectCommandEnabled());
        // The keyboard focus starts on the panel and not in the editor.
        QCOMPARE(Form1->focusWidget(), static_cast<QWidget*>(Form1->Panel1));
        QCOMPARE(IdeState.workDir, s.sandbox.ideDir());
        QCOMPARE(IdeState.homeDir, s.sandbox.homeDir());
        QCOMPARE(IdeState.configDir, s.sandbox.configDir());
        // QDir::currentPath() has no slash at the end while the folders kept in the state do, so
        // one is added for the comparison. Start-up has made the IDE's own folder the current one.
        QCOMPARE(QDir::currentPath() + QLatin1Char('/'), s.sandbox.ideDir());
        QCOMPARE(IdeState.colorBackground, 15793151);
        QCOMPARE(IdeState.colorKeywords, 16711680);
        QCOMPARE(IdeState.colorComments, 10789024);
        QCOMPARE(IdeState.colorNumbers, 255);
        QCOMPARE(IdeState.colorStrings, 32768);
        QCOMPARE(IdeState.colorText, 536870912);
        QCOMPARE(s.driver.seen, QStringList());
    }

    void missingKeywordFileKeepsBuiltInList() {
        TIdeSession s;
        // Queued before start(), since the message appears while start() is still running. The
        // keyword file is left out on purpose here.
        s.driver.then(TModalDriver::acceptDialog());
        s.start();
        QCOMPARE(s.driver.seen, QStringList{QStringLiteral("VEXO-IDE|Keywords.txt not found!")});
        QCOMPARE(Form1->SynVEXO->keywords().size(), 145);
        // The built-in list holds its words in capitals.
        QVERIFY(Form1->SynVEXO->keywords().contains(QStringLiteral("FILLCIRCLE")));
        QVERIFY(s.driver.unexpected.isEmpty());
    }

    void programsBesideTheIdeAndRememberedScript() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        // Empty files are enough: a program counts as found because a file of that name is there,
        // and it is not run to find out.
        TIdeSandbox::writeFile(s.sandbox.ideDir() + QStringLiteral("vexo"), "");
        TIdeSandbox::writeFile(s.sandbox.ideDir() + QStringLiteral("fusetool"), "");
        const QString script = s.sandbox.homeDir() + QStringLiteral("game.lua");
        // Mixed line ends on purpose. The editor gets plain line feeds and loses the last one, so
        // "cls()\r\nsync()\n" arrives as "cls()\nsync()".
        TIdeSandbox::writeFile(script, "cls()\r\nsync()\n");
        // The sandbox does not come with a config folder, so it is made before vexo.conf is
        // written.
        QDir().mkpath(s.sandbox.configDir());
        TIdeSandbox::writeFile(s.sandbox.configDir() + QStringLiteral("vexo.conf"), script.toUtf8() + '\n');
        s.start();
        QCOMPARE(IdeState.runtimePath, s.sandbox.ideDir() + QStringLiteral("vexo"));
        QCOMPARE(IdeState.fusetoolPath, s.sandbox.ideDir() + QStringLiteral("fusetool"));
        // No binder was put beside the IDE, and the check further down shows that the project
        // commands are enabled without it.
        QVERIFY(IdeState.runtimeFound && IdeState.fusetoolFound && !IdeState.binderFound);
        QCOMPARE(IdeState.currentFile, script);
        QCOMPARE(Form1->SynMemo1->text(), QStringLiteral("cls()\nsync()"));
        // Loading a script, even with its line ends changed, does not count as an edit.
        QVERIFY(!Form1->SynMemo1->isModified());
        QVERIFY(allProjectCommandsEnabled());
        // The current directory stays the IDE's.
        QCOMPARE(QDir::currentPath() + QLatin1Char('/'), s.sandbox.ideDir());
    }

    void argumentReplacesRememberedScriptAndIsResolvedAgainstTheStartFolder() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        // Only the runtime and no fusetool, so that running and compiling can be told apart at the
        // end.
        TIdeSandbox::writeFile(s.sandbox.ideDir() + QStringLiteral("vexo"), "");
        const QString remembered = s.sandbox.homeDir() + QStringLiteral("old.lua");
        TIdeSandbox::writeFile(remembered, "print('old')\n");
        QDir().mkpath(s.sandbox.configDir());
        TIdeSandbox::writeFile(s.sandbox.configDir() + QStringLiteral("vexo.conf"), remembered.toUtf8() + '\n');
        QDir().mkpath(s.sandbox.homeDir() + QStringLiteral("scripts"));
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("scripts/new.lua"), "print('new')\n");
        // A decoy under the same relative path in the IDE's folder. If the argument were resolved
        // after start-up has changed the current folder, this one would be loaded.
        TIdeSandbox::writeFile(s.sandbox.ideDir() + QStringLiteral("scripts/new.lua"), "print('wrong')\n");
        QDir::setCurrent(s.sandbox.homeDir());  // started here; start-up then moves to its own folder
        // Only the first argument is used; the second names a file that does not exist, and no
        // message answer is queued for it.
        s.start({QStringLiteral("scripts/new.lua"), QStringLiteral("ignored.lua")});
        QCOMPARE(IdeState.currentFile, s.sandbox.homeDir() + QStringLiteral("scripts/new.lua"));
        QCOMPARE(QDir::currentPath() + QLatin1Char('/'), s.sandbox.ideDir());
        QCOMPARE(Form1->SynMemo1->text(), QStringLiteral("print('new')"));
        QCOMPARE(Form1->StatusLineText(), QStringLiteral("Line: 1 Column: 1 File: "));
        QVERIFY(Form1->speedRunApp->isEnabled() && Form1->menuRunApp->isEnabled());
        // Compiling needs the fusetool, which is missing here, although a script is loaded.
        QVERIFY(!Form1->speedCompile->isEnabled() && !Form1->menuCompile->isEnabled());
    }

    void unreadableScripts_data() {
        QTest::addColumn<bool>("fromArgument");
        QTest::newRow("remembered") << false;
        QTest::newRow("argument") << true;
    }
    // A script that is gone gives the same message whether it was remembered or named on the
    // command line, and leaves no current file behind.
    void unreadableScripts() {
        QFETCH(bool, fromArgument);
        TIdeSession s;
        s.sandbox.writeKeywords();
        const QString missing = s.sandbox.homeDir() + QStringLiteral("gone.lua");
        // The argument row writes no vexo.conf, so the missing path reaches start-up in one way
        // only and the single expected message has one cause.
        if (!fromArgument) {
            QDir().mkpath(s.sandbox.configDir());
            TIdeSandbox::writeFile(s.sandbox.configDir() + QStringLiteral("vexo.conf"), missing.toUtf8() + '\n');
        }
        s.driver.then(TModalDriver::acceptDialog());
        s.start(fromArgument ? QStringList{missing} : QStringList{});
        QCOMPARE(s.driver.seen, QStringList{QStringLiteral("VEXO-IDE|Error reading file: ") + missing});
        QCOMPARE(IdeState.currentFile, QString());
        QVERIFY(s.driver.unexpected.isEmpty());
    }

    void rememberedFileWithEmptyFirstLine() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        TIdeSandbox::writeFile(s.sandbox.ideDir() + QStringLiteral("vexo"), "");
        QDir().mkpath(s.sandbox.configDir());
        // Only the first line counts. Being empty it means "no script", without a message, and the
        // path in the second line is not tried.
        TIdeSandbox::writeFile(s.sandbox.configDir() + QStringLiteral("vexo.conf"), "\n/elsewhere.lua\n");
        s.start();
        QCOMPARE(IdeState.currentFile, QString());
        QCOMPARE(s.driver.seen, QStringList());
        // The runtime is there, so it is the missing script that keeps the commands disabled.
        QVERIFY(!anyProjectCommandEnabled());
    }

    void unreadableRememberedFile() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        QDir().mkpath(s.sandbox.configDir() + QStringLiteral("vexo.conf"));  // a folder: cannot be read
        s.driver.then(TModalDriver::acceptDialog());
        s.start();
        // This message is about vexo.conf itself and differs from the one for a script that cannot
        // be read, which names the path.
        QCOMPARE(s.driver.seen, QStringList{QStringLiteral("VEXO-IDE|Error reading config file")});
        QCOMPARE(IdeState.currentFile, QString());
        QVERIFY(s.driver.unexpected.isEmpty());
    }

    void helpPrintsTheUsage_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("long") << "--help";
        QTest::newRow("short") << "-h";
    }
    void helpPrintsTheUsage() {
        QFETCH(QString, option);
        // A bare sandbox and no session, because the main window must not be made in this process.
        TIdeSandbox sandbox;
        QProcess ide;
        ide.setWorkingDirectory(sandbox.homeDir());
        // The path of the program comes from the environment, so VEXO_IDE_BINARY has to be set for
        // this test to start anything.
        ide.start(qEnvironmentVariable("VEXO_IDE_BINARY"), {option});
        // Waits up to 30 seconds; an IDE that opened its window instead of ending would fail here.
        QVERIFY(ide.waitForFinished(30000));
        QCOMPARE(ide.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ide.exitCode(), 0);
        const QByteArray out = ide.readAllStandardOutput();
        // Only the first line is fixed; further help text may follow. The whole output is printed
        // if the check fails.
        QVERIFY2(out.startsWith("Usage: vexo-ide [FILE]\n"), out.constData());
        QCOMPARE(ide.readAllStandardError(), QByteArray());
        QVERIFY(!QFileInfo::exists(sandbox.configDir()));  // no window, nothing remembered
    }

    void componentsCarryTheirNamesAndTexts() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        s.start();
        // findChild() looks up object names at run time, so renaming a button breaks this test and
        // not the build. The name is passed to QVERIFY2 to tell which row of the loop failed.
        const std::pair<const char*, const char*> tips[] = {
            {"speedNew", "New File"}, {"speedOpen", "Open File"}, {"speedSave", "Save File"},
            {"speedCompile", "Make Executable"}, {"speedRunApp", "Execute Script"},
            {"speedOptions", "Options"}, {"speedExit", "Quit"}};
        for (const auto& [name, tip] : tips) {
            auto* button = Form1->findChild<QToolButton*>(QLatin1String(name));
            QVERIFY2(button, name);
            QCOMPARE(button->toolTip(), QLatin1String(tip));
            QCOMPARE(button->size(), QSize(30, 30));
        }
        // Texts are compared exactly, including the blanks that set off F5 and F7, which are part
        // of the text here. The "pop" entries are actions of their own beside the "menu" ones with
        // the same text.
        const std::pair<const char*, const char*> items[] = {
            {"menuNew", "New"}, {"menuLoad", "Open"}, {"menuFastSave", "Save"},
            {"menuSave", "Save as ..."}, {"menuQuit", "Quit"}, {"menuCut", "Cut"},
            {"menuCopy", "Copy"}, {"menuPaste", "Paste"}, {"menuUndo", "Undo"},
            {"menuSearch", "Search"}, {"menuCompile", "Make Executable   F7"},
            {"menuRunApp", "Execute Script       F5"}, {"menuOptions", "VEXO paths"},
            {"menuFont", "IDE font"}, {"menuColor", "Color options"}, {"menuAbout", "About"},
            {"popCut", "Cut"}, {"popCopy", "Copy"}, {"popPaste", "Paste"}, {"popUndo", "Undo"},
            {"popSearch", "Search"}};
        for (const auto& [name, text] : items) {
            auto* action = Form1->findChild<QAction*>(QLatin1String(name));
            QVERIFY2(action, name);
            QCOMPARE(action->text(), QLatin1String(text));
            // Each action in the table needs an icon, so a picture that fails to load shows up
            // here.
            QVERIFY2(!action->icon().isNull(), name);
        }
        QVERIFY(Form1->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->isReadOnly());
        QCOMPARE(Form1->Memo1->height(), 90);
    }
};

QTEST_MAIN(IdeStartup)
#include "ide_startup.moc"
