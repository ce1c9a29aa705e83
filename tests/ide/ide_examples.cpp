// File -> Examples and the welcome: the examples found where they are
// installed or beside a build, a copy of one with its assets opened and run
// in the real runtime, and the welcome of a start with no script.

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

#include "ExampleGallery.h"
#include "ExamplesDialog.h"
#include "IdeTestSupport.h"
#include "Unit1.h"

namespace {

// Needs VEXO_SOURCE_DIR to name the source tree. If it is unset, the result is a single slash and
// the paths below start at the root of the file system.
QString sourceDir() { return qEnvironmentVariable("VEXO_SOURCE_DIR") + QLatin1Char('/'); }

// Handles events while it waits, so the window can notice the end of the program. Returns false if
// the program still runs after 30 seconds.
bool runEnded() { return QTest::qWaitFor([] { return !Form1->ProgramRunning(); }, 30000); }

}  // namespace

// The first three tests call the gallery functions directly, without a main window; the last two
// start the whole IDE. Tests that read the real examples need the source tree named by
// sourceDir().
class IdeExamples : public QObject {
    Q_OBJECT

private slots:
    // Both columns are relative to the sandbox root. From lib/vexo or build/bin the examples lie
    // two folders up and then down again; in the last row they are a subfolder of the IDE's own
    // folder.
    void examplesAreFoundWhereTheyLie_data() {
        QTest::addColumn<QString>("ideFolder");
        QTest::addColumn<QString>("examples");
        QTest::newRow("installed") << "lib/vexo" << "share/doc/vexo/examples";
        QTest::newRow("build in the source tree") << "build/bin" << "examples";
        QTest::newRow("beside the IDE") << "bin" << "bin/examples";
    }
    void examplesAreFoundWhereTheyLie() {
        QFETCH(QString, ideFolder);
        QFETCH(QString, examples);
        TIdeSandbox sandbox(ideFolder);
        // Looked up once before the folder exists, to show that the result is empty when there is
        // nothing to find.
        QCOMPARE(FindExamplesDir(sandbox.ideDir()), QString());
        QDir().mkpath(sandbox.root() + examples);
        TIdeSandbox::writeFile(sandbox.root() + examples + QStringLiteral("/game.lua"), "-- A game.\n");
        QCOMPARE(FindExamplesDir(sandbox.ideDir()), sandbox.root() + examples + QLatin1Char('/'));
    }

    void everyExampleHasItsPictureAndSummary() {
        const QList<TExample> examples = ListExamples(sourceDir() + QStringLiteral("examples/"));
        QStringList names;
        for (const TExample& e : examples) {
            names.append(e.name);
            // A leading dash would mean that the marks of a Lua comment were left in the summary.
            QVERIFY2(!e.summary.isEmpty() && !e.summary.startsWith(QLatin1Char('-')), qPrintable(e.name));
            QVERIFY2(QFileInfo(e.picture).isFile(), qPrintable(e.name));
        }
        // Two known names are required, because an empty list would pass the loop above without a
        // single check.
        QVERIFY(names.contains(QStringLiteral("paddle")) && names.contains(QStringLiteral("tilemap")));
    }

    void aCopyTakesItsAssetsAndAFreshFolder() {
        TIdeSandbox sandbox;
        TExample example;
        for (const TExample& e : ListExamples(sourceDir() + QStringLiteral("examples/")))
            if (e.name == QLatin1String("paddle")) example = e;
        QString error;
        const QString first = CopyExample(example, sandbox.homeDir(), error);
        QCOMPARE(first, sandbox.homeDir() + QStringLiteral("paddle/paddle.lua"));
        QCOMPARE(TIdeSandbox::readFile(first), TIdeSandbox::readFile(example.script));
        QVERIFY(QFileInfo(sandbox.homeDir() + QStringLiteral("paddle/assets/bounce.wav")).isFile());
        // An installed example may be read-only, but the user has to be able to edit and save the
        // copy.
        QVERIFY(QFileInfo(first).isWritable());
        // A second copy does not touch the first.
        QCOMPARE(CopyExample(example, sandbox.homeDir(), error), sandbox.homeDir() + QStringLiteral("paddle-2/paddle.lua"));
    }

    void fileExamplesOpensACopyThatRuns() {
        TIdeSession s(QStringLiteral("build/bin"));  // the examples two folders up, as in a source tree
        s.sandbox.writeKeywords();
        QVERIFY2(s.sandbox.linkTools(), "VEXO_BINARY / FUSETOOL_BINARY");
        // Links put the real examples and their pictures where a source tree has them, relative to
        // build/bin. The docs folder is made before anything is linked into it.
        QVERIFY(QFile::link(sourceDir() + QStringLiteral("examples"), s.sandbox.root() + QStringLiteral("examples")));
        QDir().mkpath(s.sandbox.root() + QStringLiteral("docs"));
        QVERIFY(QFile::link(sourceDir() + QStringLiteral("docs/examples"), s.sandbox.root() + QStringLiteral("docs/examples")));
        QVERIFY(QFile::link(sourceDir() + QStringLiteral("docs/demo.png"), s.sandbox.root() + QStringLiteral("docs/demo.png")));
        s.start();
        QVERIFY(Form1->Memo1->toPlainText().startsWith(QStringLiteral("Welcome to VEXO.")));
        QVERIFY(Form1->findChild<QMenu*>(QStringLiteral("menuFile"))->actions().contains(Form1->menuExamples));

        int pictures = 0;
        // First answer, for the gallery: counts the entries that have an icon, selects paddle and
        // accepts. With any other dialog it returns at once and pictures stays 0, which the
        // comparison further down would report.
        s.driver.then([&pictures](QWidget* w) {
            auto* gallery = qobject_cast<TExamplesDialog*>(w);
            if (!gallery) return;
            for (int i = 0; i < gallery->ExampleList->count(); ++i) {
                if (!gallery->ExampleList->item(i)->icon().isNull()) ++pictures;
            }
            gallery->ExampleList->setCurrentItem(
                gallery->ExampleList->findItems(QStringLiteral("paddle"), Qt::MatchExactly).value(0));
            gallery->accept();
        });
        const QString home = s.sandbox.homeDir();
        s.driver.then([home](QWidget* w) {  // the folder dialog, on the home folder
            auto* folders = qobject_cast<QFileDialog*>(w);
            if (!folders) return;
            QCOMPARE(folders->fileMode(), QFileDialog::Directory);
            folders->setDirectory(home);
            // QFileDialog::accept() is protected, but the same virtual function is public in
            // QDialog, so the call goes through the base class.
            static_cast<QDialog*>(folders)->accept();
        });
        Form1->menuExamples->trigger();
        QVERIFY(s.driver.allAnswered());
        QCOMPARE(s.driver.unexpected, QStringList());
        QCOMPARE(pictures, ListExamples(sourceDir() + QStringLiteral("examples/")).size());
        const QString copy = s.sandbox.homeDir() + QStringLiteral("paddle/paddle.lua");
        QCOMPARE(IdeState.currentFile, copy);
        // The editor's text lacks the file's last line end, so it is added before comparing.
        QCOMPARE(Form1->SynMemo1->text() + QLatin1Char('\n'), QString::fromUtf8(TIdeSandbox::readFile(copy)));
        QVERIFY(Form1->menuRunApp->isEnabled());
        QVERIFY(Form1->Memo1->toPlainText().contains(QStringLiteral("A copy of the example paddle is in ")));

        // Ready to run: a few frames in the real runtime, its assets found.
        qputenv("EXAMPLE_FRAMES", "5");
        Form1->menuRunApp->trigger();
        QVERIFY(runEnded());
        qunsetenv("EXAMPLE_FRAMES");
        QVERIFY2(!Form1->Memo1->toPlainText().contains(QStringLiteral("Error")), qPrintable(Form1->Memo1->toPlainText()));
        // Lua puts script name and line number before an error message, as in paddle.lua:12:, so
        // this catches errors that do not contain the word Error.
        QVERIFY2(!Form1->Memo1->toPlainText().contains(QStringLiteral(".lua:")), qPrintable(Form1->Memo1->toPlainText()));
    }

    void noWelcomeWhenAScriptIsOpen() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("a.lua"), "x = 1\n");
        s.start({s.sandbox.homeDir() + QStringLiteral("a.lua")});
        // The output pane must be completely empty: a script given at the start suppresses the
        // welcome and adds no other text.
        QCOMPARE(Form1->Memo1->toPlainText(), QString());
    }
};

QTEST_MAIN(IdeExamples)
#include "ide_examples.moc"
