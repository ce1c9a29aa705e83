// Editing in the main window: the enabling rule, the close query, Save as,
// Open, New, search and the status line.

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "EditorGutter.h"
#include "IdeTestSupport.h"
#include "Unit1.h"
#include "Unit2.h"

namespace {

// Texts of two buttons in the question about unsaved changes. Tests pick these buttons by text,
// while Cancel is picked as a standard button.
const QString KeepChanges = QStringLiteral("Keep changes");
const QString DiscardChanges = QStringLiteral("Discard changes");
// Compared whole with an entry of the driver's seen list, so the title, the bar and the line break
// all count: \n here, but \r in ReplaceQuestion.
const QString ChangedQuestion = QStringLiteral("Warning!|The file has been changed.\nWhat do you want to do?");
const QString ReplaceQuestion = QStringLiteral("Warning|File already exists.\rDo you want to replace?");

// True only when the tool button and the menu entry are both on. A false result does not mean that
// both are off; noProjectCommand checks that.
bool runPair() { return Form1->speedRunApp->isEnabled() && Form1->menuRunApp->isEnabled(); }
bool buildPair() { return Form1->speedCompile->isEnabled() && Form1->menuCompile->isEnabled(); }
// Tests the four controls one by one, because !runPair() && !buildPair() would also pass with one
// control of a pair still enabled.
bool noProjectCommand() {
    return !Form1->speedRunApp->isEnabled() && !Form1->menuRunApp->isEnabled() &&
           !Form1->speedCompile->isEnabled() && !Form1->menuCompile->isEnabled();
}

// Shortcuts reach only the active window.
bool activeEditor() {
    // Returns false if the window does not become active within Qt's default wait, so callers wrap
    // it in QVERIFY. It has to be called again after a dialog has closed and before the next
    // shortcut key.
    Form1->activateWindow();
    QApplication::setActiveWindow(Form1);  // offscreen, a closed dialog can stay the active window
    Form1->SynMemo1->setFocus();
    return QTest::qWaitForWindowActive(Form1);
}

// Inserts at the caret without key events, which is enough to mark the text as modified. Tests of
// key handling use QTest::keyClicks instead.
void typeInEditor(const QString& text) {
    Form1->SynMemo1->setFocus();
    Form1->SynMemo1->insert(text);
}

}  // namespace

// Each test builds its own TIdeSession, writes the files it needs into the sandbox and only then
// starts the IDE, after which the globals Form1, Form2 and IdeState are used. Answers to modal
// dialogs are queued with driver.then before the action that opens them. A slot whose name ends in
// _data supplies the rows for the slot of the same name, which runs once per row.
class IdeEditing : public QObject {
    Q_OBJECT

    // A session with "vexo" beside the IDE and the script home/a.lua loaded.
    static void startWithScript(TIdeSession& s, const QByteArray& text = "print('a')\n") {
        // All files are in place before start, which loads the script. The file vexo is empty: its
        // presence beside the IDE is enough to enable Run, and no test in this class runs a
        // program.
        s.sandbox.writeKeywords();
        TIdeSandbox::writeFile(s.sandbox.ideDir() + QStringLiteral("vexo"), "");
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("a.lua"), text);
        s.start({s.sandbox.homeDir() + QStringLiteral("a.lua")});
    }

private slots:
    void enablingRuleAcrossOpenSaveAsNewAndPaths() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        TIdeSandbox::writeFile(s.sandbox.ideDir() + QStringLiteral("vexo"), "");
        const QString script = s.sandbox.homeDir() + QStringLiteral("one.lua");
        TIdeSandbox::writeFile(script, "cls()\n");
        s.start();
        // The runtime lies beside the IDE, but no script is open yet, so neither pair is enabled.
        QVERIFY(noProjectCommand());

        // Queued before the click, because click() returns only after the modal file dialog has
        // closed. The checks below can therefore follow at once.
        s.driver.then(TModalDriver::chooseFile(script));
        Form1->speedOpen->click();
        QCOMPARE(IdeState.currentFile, script);
        QCOMPARE(IdeState.workDir, s.sandbox.homeDir());
        // Opening a script also moves the process's current folder to the script's folder.
        // QDir::currentPath() has no final slash and homeDir() has one, hence the added character.
        QCOMPARE(QDir::currentPath() + QLatin1Char('/'), s.sandbox.homeDir());
        QVERIFY(runPair());
        // A script and a runtime are known, but no builder, so only the run pair comes on.
        QVERIFY(!Form1->speedCompile->isEnabled() && !Form1->menuCompile->isEnabled());

        // The text was just loaded and not edited, so New asks nothing and no answer is queued.
        // With the name gone, the run pair goes off again.
        Form1->menuNew->trigger();
        QVERIFY(noProjectCommand());
        QCOMPARE(IdeState.currentFile, QString());

        // Save on an unnamed text asks for a name like Save as; the extension is added.
        typeInEditor(QStringLiteral("sync()"));
        s.driver.then(TModalDriver::chooseFile(s.sandbox.homeDir() + QStringLiteral("two")));
        Form1->speedSave->click();
        QCOMPARE(IdeState.currentFile, s.sandbox.homeDir() + QStringLiteral("two.lua"));
        // The editor held sync() without a line end; saving adds one.
        QCOMPARE(TIdeSandbox::readFile(IdeState.currentFile), QByteArray("sync()\n"));
        QVERIFY(!Form1->SynMemo1->isModified());
        QVERIFY(runPair());
        QVERIFY(!buildPair());

        // The builder chosen in the paths dialog: "Done" enables the build pair.
        const QString builder = s.sandbox.homeDir() + QStringLiteral("fusetool");
        TIdeSandbox::writeFile(builder, "");
        // Runs while the paths dialog is open, inside the click on speedOptions below, so
        // capturing locals by reference is sound. A failing QCOMPARE leaves only this lambda, not
        // the test function.
        s.driver.then([&](QWidget* w) {
            QCOMPARE(w, static_cast<QWidget*>(Form2));
            QCOMPARE(Form2->Edit1->text(), IdeState.runtimePath);  // found beside the IDE
            // The file dialog opens on top of the paths dialog, so its answer is queued from
            // inside the first answer, just before the button that opens it.
            s.driver.then(TModalDriver::chooseFile(builder));
            Form2->btnFusetool->click();
            QCOMPARE(Form2->Edit2->text(), builder);
            Form2->btnBack->click();
        });
        Form1->speedOptions->click();
        // Read after the dialog has closed: the builder chosen there is now in the IDE's state.
        // Together with the open script two.lua it switches on the build pair.
        QCOMPARE(IdeState.fusetoolPath, builder);
        QVERIFY(buildPair());
        QVERIFY(s.driver.allAnswered());
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void pathsDialogWithoutScriptTakesNothingOver() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        s.start();
        // Paths are typed into the fields here instead of being chosen through a file dialog. No
        // second answer is queued, so a file dialog opened by the Return key would have none
        // waiting.
        s.driver.then([](QWidget*) {
            Form2->Edit1->setText(QStringLiteral("/typed/vexo"));
            Form2->Edit2->setText(QStringLiteral("/typed/fusetool"));
            QTest::keyClick(Form2->Edit1, Qt::Key_Return);  // opens nothing
            Form2->btnBack->click();
        });
        Form1->menuOptions->trigger();
        // Both paths stay empty although the dialog was left with the same button that took over
        // the builder in the test above.
        QCOMPARE(IdeState.runtimePath, QString());
        QCOMPARE(IdeState.fusetoolPath, QString());
        QVERIFY(noProjectCommand());
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void pathsDialogRuntimeChosenEnablesOnlyRun() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("a.lua"), "x = 1\n");
        s.start({s.sandbox.homeDir() + QStringLiteral("a.lua")});
        // The reverse of a missing script: a.lua is open, but there is no vexo beside the IDE, so
        // nothing can run.
        QVERIFY(noProjectCommand());
        const QString runtime = s.sandbox.homeDir() + QStringLiteral("bin/vexo");
        QDir().mkpath(s.sandbox.homeDir() + QStringLiteral("bin"));
        TIdeSandbox::writeFile(runtime, "");
        s.driver.then([&](QWidget*) {
            // Answers the file dialog that btnPath opens. chooseFile(runtime) only builds a
            // handler, and the second pair of brackets runs it on w, after the title has been
            // checked.
            s.driver.then([&](QWidget* w) {
                QCOMPARE(w->windowTitle(), QStringLiteral("Select compiler"));
                TModalDriver::chooseFile(runtime)(w);
            });
            Form2->btnPath->click();
            // Choosing the runtime moves the current folder to bin/, one level below the script's
            // own folder.
            QCOMPARE(QDir::currentPath() + QLatin1Char('/'), s.sandbox.homeDir() + QStringLiteral("bin/"));
            Form2->btnBack->click();
        });
        Form1->menuOptions->trigger();
        QCOMPARE(IdeState.runtimePath, runtime);
        QVERIFY(runPair());
        QVERIFY(!Form1->speedCompile->isEnabled() && !Form1->menuCompile->isEnabled());
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    // The column fileAfter is the whole script file after the close attempt. Only a completed save
    // changes it: the cancelled save dialog leaves both the file and the window as they were.
    void closeQuery_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("saveDialogCancelled");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("fileAfter");
        // The loaded text is print('a') without its last line end. Appending \n-- edit gives two
        // lines, and saving ends the second one, which makes the bytes expected here.
        QTest::newRow("keep, saved") << KeepChanges << false << true << QByteArray("print('a')\n-- edit\n");
        QTest::newRow("keep, save cancelled") << KeepChanges << true << false << QByteArray("print('a')\n");
        QTest::newRow("discard") << DiscardChanges << false << true << QByteArray("print('a')\n");
        QTest::newRow("cancel") << QStringLiteral("Cancel") << false << false << QByteArray("print('a')\n");
    }
    void closeQuery() {
        QFETCH(QString, answer);
        QFETCH(bool, saveDialogCancelled);
        QFETCH(bool, closes);
        QFETCH(QByteArray, fileAfter);
        TIdeSession s;
        // Loads a.lua before the name is read from IdeState, so script holds the full path that
        // the save dialog and the file checks use.
        startWithScript(s);
        const QString script = IdeState.currentFile;
        Form1->SynMemo1->append(QStringLiteral("\n-- edit"));
        QVERIFY(Form1->SynMemo1->isModified());

        // Cancel is a standard button of the message box and is found by its role. The other two
        // answers are found by their text.
        if (answer == QLatin1String("Cancel")) {
            s.driver.then(TModalDriver::clickStandard(QMessageBox::Cancel));
        } else {
            s.driver.then(TModalDriver::clickText(answer));
        }
        // Only this answer leads to a save dialog. For discard and cancel nothing more is queued,
        // since no further dialog may appear.
        if (answer == KeepChanges) {
            // The save dialog opens even though the script has a name; the same file is replaced.
            s.driver.then([&](QWidget* w) {
                QCOMPARE(w, static_cast<QWidget*>(Form1->SaveDialog1));
                if (saveDialogCancelled) {
                    TModalDriver::cancelDialog()(w);
                } else {
                    // Choosing an existing file raises the replace question, so its answer must be
                    // queued before the file is chosen on the next line.
                    s.driver.then(TModalDriver::clickStandard(QMessageBox::Yes));
                    TModalDriver::chooseFile(script)(w);
                }
            });
        }
        // QWidget::close() returns false when the close event is refused, so its result tells
        // whether the window really closed. The dialogs run inside this call.
        QCOMPARE(Form1->close(), closes);
        // The first entry is checked, because with Keep changes the save dialog and the replace
        // question come after it.
        QCOMPARE(s.driver.seen.first(), ChangedQuestion);
        QVERIFY(s.driver.allAnswered());
        QCOMPARE(TIdeSandbox::readFile(script), fileAfter);
        // Whatever the answer, the named script is remembered.
        QCOMPARE(TIdeSandbox::readFile(s.sandbox.configDir() + QStringLiteral("vexo.conf")),
                 script.toUtf8() + '\n');
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    // With no edit after loading, the window closes without a single dialog, so the seen list
    // stays empty.
    void closeUnmodifiedAsksNothing() {
        TIdeSession s;
        startWithScript(s);
        QVERIFY(Form1->close());
        QCOMPARE(s.driver.seen, QStringList());
    }

    // The menu entry menuSave asks for a file name even though the script has one. Compare
    // menuFastSave in the encodings test, which writes to the current file with no dialog.
    void saveAsOntoExistingFileAnsweredNo() {
        TIdeSession s;
        startWithScript(s);
        const QString other = s.sandbox.homeDir() + QStringLiteral("other.lua");
        TIdeSandbox::writeFile(other, "old\n");
        Form1->SynMemo1->append(QStringLiteral("\nx = 2"));
        s.driver.then(TModalDriver::chooseFile(other));
        // Second in the queue, because the replace question follows the choice of an existing
        // file.
        s.driver.then(TModalDriver::clickStandard(QMessageBox::No));
        Form1->menuSave->trigger();
        QCOMPARE(s.driver.seen.last(), ReplaceQuestion);
        QCOMPARE(TIdeSandbox::readFile(other), QByteArray("old\n"));
        // After No everything is as before: other.lua keeps its old content, the text still counts
        // as modified, and a.lua remains the current file, so Run stays enabled.
        QVERIFY(Form1->SynMemo1->isModified());
        QCOMPARE(IdeState.currentFile, s.sandbox.homeDir() + QStringLiteral("a.lua"));
        QVERIFY(runPair());

        // Yes replaces it.
        s.driver.then(TModalDriver::chooseFile(other));
        s.driver.then(TModalDriver::clickStandard(QMessageBox::Yes));
        Form1->menuSave->trigger();
        QCOMPARE(TIdeSandbox::readFile(other), QByteArray("print('a')\nx = 2\n"));
        // After Yes the editor belongs to the new file, so a later plain save would go to
        // other.lua and not to a.lua.
        QCOMPARE(IdeState.currentFile, other);
        QVERIFY(!Form1->SynMemo1->isModified());
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    // Keep changes writes straight to the script's own file here, with no save dialog, unlike on
    // closing the window. That is why the rows need no column for a cancelled save.
    void openOnModifiedTextAsksFirst_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QByteArray>("firstFileAfter");
        QTest::newRow("keep saves, then opens") << KeepChanges << true << QByteArray("print('a')\n-- mine\n");
        QTest::newRow("discard opens") << DiscardChanges << true << QByteArray("print('a')\n");
        QTest::newRow("cancel keeps the text") << QStringLiteral("Cancel") << false << QByteArray("print('a')\n");
    }
    void openOnModifiedTextAsksFirst() {
        QFETCH(QString, answer);
        QFETCH(bool, opens);
        QFETCH(QByteArray, firstFileAfter);
        TIdeSession s;
        startWithScript(s);
        const QString first = IdeState.currentFile;
        const QString second = s.sandbox.homeDir() + QStringLiteral("b.lua");
        TIdeSandbox::writeFile(second, "print('b')\n");
        Form1->SynMemo1->append(QStringLiteral("\n-- mine"));
        if (answer == QLatin1String("Cancel")) {
            s.driver.then(TModalDriver::clickStandard(QMessageBox::Cancel));
        } else {
            s.driver.then(TModalDriver::clickText(answer));
            // Answers the open dialog, which comes after the question. With Cancel it must not
            // appear, so nothing is queued for it.
            s.driver.then(TModalDriver::chooseFile(second));
        }
        Form1->menuLoad->trigger();
        QCOMPARE(s.driver.seen.first(), ChangedQuestion);
        QCOMPARE(TIdeSandbox::readFile(first), firstFileAfter);
        QCOMPARE(IdeState.currentFile, opens ? second : first);
        // The expected texts have no line end after the last line, because loading drops it: the
        // file print('b')\n shows as print('b').
        QCOMPARE(Form1->SynMemo1->text(),
                 opens ? QStringLiteral("print('b')") : QStringLiteral("print('a')\n-- mine"));
        QVERIFY(s.driver.allAnswered());
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    // On New, Keep changes means stay with the text: nothing is saved, no save dialog opens, and
    // the text is still modified afterwards. The same answer saves on Open and on closing.
    void newOnModifiedText() {
        TIdeSession s;
        startWithScript(s);
        Form1->Memo1->setPlainText(QStringLiteral("output\n"));
        Form1->SynMemo1->append(QStringLiteral("y = 1"));
        s.driver.then(TModalDriver::clickText(KeepChanges));
        Form1->speedNew->click();
        QVERIFY(Form1->SynMemo1->isModified());
        // The loaded text has no last line end and append adds none, so y = 1 lands on the same
        // line as print('a').
        QCOMPARE(Form1->SynMemo1->text(), QStringLiteral("print('a')y = 1"));
        QVERIFY(runPair());

        s.driver.then(TModalDriver::clickText(DiscardChanges));
        Form1->speedNew->click();
        QCOMPARE(Form1->SynMemo1->text(), QString());
        // Discarding clears the output pane too, which was filled by hand above to make this
        // visible.
        QCOMPARE(Form1->Memo1->toPlainText(), QString());
        QCOMPARE(IdeState.currentFile, QString());
        QVERIFY(noProjectCommand());
        QCOMPARE(Form1->StatusLineText(), QStringLiteral("Line: 1 Column: 1 File: "));
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void searchTwiceThenNothing() {
        TIdeSession s;
        startWithScript(s, "x = 1\nprint(Target)\nprint(tarGET)\n");
        // The search goes forward from the caret, so it has to start before the first match.
        Form1->SynMemo1->setCursorPosition(0, 0);
        QString preset;
        // Builds an answer that records the text offered by the search box and then types its own.
        // The text is captured by value, because the inner lambda outlives the call that makes it,
        // while preset is shared with the test.
        auto answer = [&preset](const QString& text) {
            return [&preset, text](QWidget* w) {
                auto* box = qobject_cast<QInputDialog*>(w);
                QCOMPARE(box->windowTitle(), QStringLiteral("Search"));
                QCOMPARE(box->labelText(), QStringLiteral("Enter string to search"));
                preset = box->textValue();
                box->setTextValue(text);
                box->accept();
            };
        };
        s.driver.then(answer(QStringLiteral("TARGET")));
        Form1->menuSearch->trigger();
        QCOMPARE(preset, QString());
        // Upper-case TARGET finds Target, so the search ignores case.
        QCOMPARE(Form1->SynMemo1->selectedText(), QStringLiteral("Target"));
        int line, index;
        Form1->SynMemo1->getCursorPosition(&line, &index);
        QCOMPARE(line, 1);
        // The caret stands behind the match: print( takes 6 characters and Target 6 more, giving
        // index 12. Line and index count from 0.
        QCOMPARE(index, 12);

        s.driver.then(TModalDriver::cancelDialog());  // cancel: the preset is the answer
        Form1->popSearch->trigger();
        QCOMPARE(Form1->SynMemo1->selectedText(), QStringLiteral("tarGET"));
        Form1->SynMemo1->getCursorPosition(&line, &index);
        QCOMPARE(line, 2);

        s.driver.then(answer(QStringLiteral("TARGET")));
        Form1->menuSearch->trigger();
        // The box offers the last search text, TARGET, and not the selected tarGET.
        QCOMPARE(preset, QStringLiteral("TARGET"));
        QCOMPARE(Form1->SynMemo1->selectedText(), QStringLiteral("tarGET"));  // no wrap, no message
        // Three search boxes and nothing else: a message about a missing match would have made a
        // fourth entry.
        QCOMPARE(s.driver.seen.size(), 3);
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void searchPresetFromSelection() {
        TIdeSession s;
        startWithScript(s, "alpha beta alpha\n");
        // Selects the first alpha and leaves the caret behind it at index 5, so the search has to
        // find the next one.
        Form1->SynMemo1->setSelection(0, 0, 0, 5);
        QString preset;
        s.driver.then([&preset](QWidget* w) {
            preset = qobject_cast<QInputDialog*>(w)->textValue();
            TModalDriver::acceptDialog()(w);
        });
        Form1->menuSearch->trigger();
        QCOMPARE(preset, QStringLiteral("alpha"));
        QCOMPARE(IdeState.lastSearch, QStringLiteral("alpha"));
        int line, index;
        Form1->SynMemo1->getCursorPosition(&line, &index);
        // The text before the second alpha, "alpha beta ", is 11 characters long, and the match
        // adds 5, which gives 16.
        QCOMPARE(index, 16);  // the second "alpha", after the caret
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void statusLineShowsTheCaretAfterTheKeyOrClick() {
        TIdeSession s;
        startWithScript(s, "first\nsecond line\n\tthird \xc3\xa9t\xc3\xa9\n");
        const QString file = IdeState.currentFile;
        // Loading a script does not refresh the status line: it still shows no file name until the
        // first key or click.
        QCOMPARE(Form1->StatusLineText(), QStringLiteral("Line: 1 Column: 1 File: "));
        Form1->SynMemo1->setFocus();
        Form1->SynMemo1->setCursorPosition(1, 3);
        QTest::keyClick(Form1->SynMemo1, Qt::Key_Right);
        // At once the position before the key, then the caret's.
        QCOMPARE(Form1->StatusLineText(), QStringLiteral("Line: 2 Column: 4 File: ") + file);
        // Column is the caret index plus one. The caret goes from index 3 to 4, so the line shows
        // 4 first and then 5; the retry waits for that later update.
        QTRY_COMPARE(Form1->StatusLineText(), QStringLiteral("Line: 2 Column: 5 File: ") + file);
        QTest::keyClick(Form1->SynMemo1, Qt::Key_End, Qt::ControlModifier);
        // A tab reaches the next tab stop; a letter of two bytes is one column.
        QTRY_COMPARE(Form1->StatusLineText(), QStringLiteral("Line: 3 Column: 18 File: ") + file);
        QTest::keyClick(Form1->SynMemo1, Qt::Key_Home, Qt::ControlModifier);
        QTRY_COMPARE(Form1->StatusLineText(), QStringLiteral("Line: 1 Column: 1 File: ") + file);
        // The point lies in the first line, to the right of its text, so the caret goes to the end
        // of first: index 5, column 6.
        QTest::mouseClick(Form1->SynMemo1->viewport(), Qt::LeftButton, {}, QPoint(200, 5));
        QTRY_COMPARE(Form1->StatusLineText(), QStringLiteral("Line: 1 Column: 6 File: ") + file);
    }

    void encodingsSurviveARoundTrip_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("saved");
        // CRLF comes back as LF, while the two bytes of the accented letter are kept.
        QTest::newRow("utf-8") << QByteArray("s = 'caf\xc3\xa9'\r\n") << QByteArray("s = 'caf\xc3\xa9'\n");
        // A lone byte E9 before a quote is not valid UTF-8, so the file has to be read as Latin-1
        // and written back the same way.
        QTest::newRow("latin-1") << QByteArray("s = 'caf\xe9'\n") << QByteArray("s = 'caf\xe9'\n");
        QTest::newRow("no last line end") << QByteArray("a\nb") << QByteArray("a\nb\n");
    }
    void encodingsSurviveARoundTrip() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, saved);
        TIdeSession s;
        startWithScript(s, file);
        // Both encodings must show the same letter in the editor. The row without caf passes
        // through the second half of the condition.
        QVERIFY(Form1->SynMemo1->text().contains(QStringLiteral("caf\u00e9")) || !file.contains("caf"));
        Form1->menuFastSave->trigger();
        QCOMPARE(TIdeSandbox::readFile(IdeState.currentFile), saved);
    }

    void rightClickOpensTheEditorsMenu() {
        TIdeSession s;
        startWithScript(s);
        QWidget* viewport = Form1->SynMemo1->viewport();
        // The event takes the position twice: in the viewport's own coordinates and in global
        // ones, where a menu would open.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(100, 10), viewport->mapToGlobal(QPoint(100, 10)));
        QApplication::sendEvent(viewport, &click);
        QTRY_VERIFY(Form1->PopupMenu1->isVisible());
        // Closes the popup, so that it is not still open when the session ends.
        Form1->PopupMenu1->close();
    }

    void redoKeysAndMenu_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Shift+Ctrl+Z") << "Shift+Ctrl+Z";
        QTest::newRow("Shift+Alt+Backspace") << "Shift+Alt+Backspace";
        QTest::newRow("Edit menu") << "menu";
    }
    void redoKeysAndMenu() {
        QFETCH(QString, how);
        TIdeSession s;
        startWithScript(s, "x = 1\n");
        QsciScintilla* ed = Form1->SynMemo1;
        ed->setFocus();
        ed->setCursorPosition(0, 5);
        QTest::keyClicks(ed, QStringLiteral("23"));
        QCOMPARE(ed->text(0), QStringLiteral("x = 123"));
        // Scintilla joins typed characters into one undo step, so a single Ctrl+Z removes both 2
        // and 3, and a single redo brings both back.
        QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ed->text(0), QStringLiteral("x = 1"));
        if (how == QLatin1String("menu")) {
            QCOMPARE(Form1->menuRedo->text(), QStringLiteral("Redo"));
            Form1->menuRedo->trigger();
        } else if (how.endsWith(QLatin1String("Z"))) {
            QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            QTest::keyClick(ed, Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
        }
        QCOMPARE(ed->text(0), QStringLiteral("x = 123"));
        // Ctrl+Y stays the key that deletes a line.
        QTest::keyClick(ed, Qt::Key_Y, Qt::ControlModifier);
        // The document has just this one line with no line end, so deleting it leaves the text
        // empty.
        QCOMPARE(ed->text(), QString());
    }

    void findNextRepeatsTheSearch() {
        TIdeSession s;
        startWithScript(s, "hit\nhit\nhit\n");
        Form1->SynMemo1->setCursorPosition(0, 0);
        s.driver.then(TModalDriver::typeText(QStringLiteral("HIT")));
        // Ctrl+F is a shortcut, so the main window must be active first. The same is done again
        // before F3, since the search dialog has been the active window in between.
        QVERIFY(activeEditor());
        QTest::keyClick(Form1->SynMemo1, Qt::Key_F, Qt::ControlModifier);  // Search
        int line, index;
        Form1->SynMemo1->getCursorPosition(&line, &index);
        QCOMPARE(index, 3);
        QVERIFY(activeEditor());
        QTest::keyClick(Form1->SynMemo1, Qt::Key_F3);
        Form1->SynMemo1->getCursorPosition(&line, &index);
        QCOMPARE(line, 1);
        Form1->menuFindNext->trigger();
        Form1->SynMemo1->getCursorPosition(&line, &index);
        QCOMPARE(line, 2);
        QTest::keyClick(Form1->SynMemo1, Qt::Key_F3);  // no wrap, no message
        Form1->SynMemo1->getCursorPosition(&line, &index);
        QCOMPARE(line, 2);
        // Only the first search opened a dialog; the repeats reuse its text without asking.
        QCOMPARE(s.driver.seen.size(), 1);
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void fileShortcuts() {
        TIdeSession s;
        startWithScript(s);
        const QString other = s.sandbox.homeDir() + QStringLiteral("b.lua");
        TIdeSandbox::writeFile(other, "print('b')\n");
        QsciScintilla* ed = Form1->SynMemo1;
        QVERIFY(activeEditor());
        ed->setCursorPosition(0, 0);
        QTest::keyClicks(ed, QStringLiteral("x = 2 "));
        QTest::keyClick(ed, Qt::Key_S, Qt::ControlModifier);
        // The keys were typed in front of the loaded text. Ctrl+S writes to the current file
        // without a dialog.
        QCOMPARE(TIdeSandbox::readFile(IdeState.currentFile), QByteArray("x = 2 print('a')\n"));
        // Needed for the steps below: on modified text Ctrl+O and Ctrl+N would first ask about the
        // changes, and no answer to that is queued.
        QVERIFY(!ed->isModified());
        s.driver.then(TModalDriver::chooseFile(other));
        QTest::keyClick(ed, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(IdeState.currentFile, other);
        QVERIFY(activeEditor());
        QTest::keyClick(ed, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(IdeState.currentFile, QString());
        QCOMPARE(ed->text(), QString());
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void bookmarksShowTheirDigit() {
        TIdeSession s;
        startWithScript(s, "one\ntwo\nthree\n");
        QsciScintilla* ed = Form1->SynMemo1;
        ed->setFocus();
        ed->setCursorPosition(1, 0);
        QTest::keyClick(ed, Qt::Key_7, Qt::ControlModifier | Qt::ShiftModifier);
        // Bookmarks are set with Ctrl+Shift and a digit. bookmarkLine counts lines from 0, so 1 is
        // the line with two.
        QCOMPARE(Form1->Gutter->bookmarkLine(7), 1);
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        const QImage shot = ed->viewport()->grab().toImage();
        const int lineHeight = static_cast<int>(ed->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0));
        // A blue tab with white in it fills most of the margin on that line, and nothing on the others.
        auto count = [&](int line, QRgb colour) {
            int n = 0;
            for (int y = line * lineHeight; y < (line + 1) * lineHeight; ++y)
                for (int x = 0; x < ed->marginWidth(TEditorGutter::BookmarkMargin); ++x)
                    n += (shot.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
            return n;
        };
        // The count is printed on failure. The limit is a lower bound, because blended pixels at
        // the edges do not match the exact colour.
        QVERIFY2(count(1, qRgb(0x30, 0x60, 0xC0)) > 100, qPrintable(QString::number(count(1, qRgb(0x30, 0x60, 0xC0)))));
        QVERIFY(count(1, qRgb(0xFF, 0xFF, 0xFF)) > 5);
        QCOMPARE(count(0, qRgb(0x30, 0x60, 0xC0)), 0);
    }

    void editorKeyBindings() {
        TIdeSession s;
        startWithScript(s, "one\ntwo\nthree\n");
        QsciScintilla* ed = Form1->SynMemo1;
        ed->setFocus();
        ed->setCursorPosition(2, 1);
        QTest::keyClick(ed, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);  // bookmark 3
        ed->setCursorPosition(0, 0);
        QTest::keyClick(ed, Qt::Key_3, Qt::ControlModifier);  // go to bookmark 3
        int line, index;
        ed->getCursorPosition(&line, &index);
        QCOMPARE(line, 2);
        QTest::keyClick(ed, Qt::Key_Y, Qt::ControlModifier);  // delete line
        // Only the characters of the last line go; the line end behind two stays, so the text now
        // ends in an empty line.
        QCOMPARE(ed->text(), QStringLiteral("one\ntwo\n"));
        ed->setCursorPosition(0, 0);
        QTest::keyClick(ed, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        // Either character is accepted, since the indent may be made of spaces or of a tab. The
        // unindent below must remove exactly what was added.
        QVERIFY(ed->text(0).startsWith(QLatin1Char(' ')) || ed->text(0).startsWith(QLatin1Char('\t')));
        QTest::keyClick(ed, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ed->text(0), QStringLiteral("one\n"));
    }
};

QTEST_MAIN(IdeEditing)
#include "ide_editing.moc"
