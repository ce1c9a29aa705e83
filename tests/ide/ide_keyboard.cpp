// The main window by keyboard: Alt mnemonics open the menus, Alt alone
// focuses the menu bar, Ctrl+Tab moves between editor and output pane while
// Tab in the editor stays a tab, and the keys the debugger is to take are free.

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QtTest>

#include "IdeTestSupport.h"
#include "Unit1.h"

// Drives the main window with synthetic key events and checks what has focus, which popup is open
// and what the script text is. The keyboard tests build a TIdeSession on the stack and pass it to
// startWithScript, which opens a one-line script, waits for an active window and puts the focus in
// the editor. From there the state checked is that of the global Form1.
class IdeKeyboard : public QObject {
    Q_OBJECT

    static void startWithScript(TIdeSession& s) {
        s.sandbox.writeKeywords();
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("k.lua"), "x = 1\n");
        s.start({s.sandbox.homeDir() + QStringLiteral("k.lua")});
        // hasFocus() is true only in the active window, so the focus checks in the tests rely on
        // this wait coming before setFocus().
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->SynMemo1->setFocus();
    }

private slots:
    void altLetterOpensItsMenu_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::newRow("File") << int(Qt::Key_F) << "menuFile";
        QTest::newRow("Edit") << int(Qt::Key_E) << "menuEdit";
        QTest::newRow("Project") << int(Qt::Key_P) << "menuProject";
        QTest::newRow("Options") << int(Qt::Key_O) << "menuOptionsGroup";
        QTest::newRow("Help") << int(Qt::Key_H) << "menuHelp";
    }
    void altLetterOpensItsMenu() {
        QFETCH(int, key);
        QFETCH(QString, menu);
        TIdeSession s;
        startWithScript(s);
        // The key goes to the editor and not to the menu bar, so the test also covers that the
        // editor lets Alt+letter through.
        QTest::keyClick(Form1->SynMemo1, static_cast<Qt::Key>(key), Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
        QApplication::activePopupWidget()->close();
        QCOMPARE(Form1->SynMemo1->text(), QStringLiteral("x = 1"));  // nothing typed into the script
    }

    void altAloneFocusesTheMenuBar() {
        TIdeSession s;
        startWithScript(s);
        QVERIFY(Form1->SynMemo1->hasFocus());
        // Press and release are sent apart with no other key between them, which is what tells Alt
        // alone from Alt+letter.
        QTest::keyPress(Form1->SynMemo1, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(Form1->SynMemo1, Qt::Key_Alt, Qt::NoModifier);
        QTRY_VERIFY(Form1->MainMenu1->activeAction());
        QCOMPARE(Form1->MainMenu1->activeAction()->menu()->objectName(), QStringLiteral("menuFile"));
        QVERIFY(!QApplication::activePopupWidget());  // the bar is focused, no menu opened yet
    }

    void ctrlTabMovesBetweenEditorAndPane() {
        TIdeSession s;
        startWithScript(s);
        // The caret must be in column 0, or the tab would land inside the text and not give "\tx =
        // 1".
        Form1->SynMemo1->setCursorPosition(0, 0);
        QTest::keyClick(Form1->SynMemo1, Qt::Key_Tab);
        QCOMPARE(Form1->SynMemo1->text(), QStringLiteral("\tx = 1"));
        QVERIFY(Form1->SynMemo1->hasFocus());
        QTest::keyClick(Form1->SynMemo1, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY(Form1->Memo1->hasFocus());
        QTest::keyClick(Form1->Memo1, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY(Form1->SynMemo1->hasFocus());
        // Qt reports Shift+Tab as Key_Backtab. Going backwards from the editor also ends in the
        // pane.
        QTest::keyClick(Form1->SynMemo1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(Form1->Memo1->hasFocus());
        // Still exactly one tab, the one from the plain Tab: none of the Ctrl+Tab strokes typed
        // anything.
        QCOMPARE(Form1->SynMemo1->text(), QStringLiteral("\tx = 1"));
    }

    // F6, F9, F10 and F11 are the debugger's keys and nothing else's.
    void theDebuggerKeysBelongToTheDebugger() {
        TIdeSession s;
        startWithScript(s);
        const QList<QKeySequence> reserved{Qt::Key_F6, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11};
        const QStringList debuggerActions{QStringLiteral("menuDebug"), QStringLiteral("menuToggleBreakpoint"),
                                          QStringLiteral("menuStepOver"), QStringLiteral("menuStepInto"),
                                          QStringLiteral("menuStepOut")};
        for (const QAction* action : Form1->findChildren<QAction*>()) {
            for (const QKeySequence& keys : action->shortcuts()) {
                for (const QKeySequence& debuggerKey : reserved) {
                    // Only the key of the first stroke is compared, without its modifiers, so
                    // Shift+F11 or Ctrl+F9 counts as taking a reserved key too.
                    if (keys[0].key() == debuggerKey[0].key())
                        QVERIFY2(debuggerActions.contains(action->objectName()), qPrintable(action->objectName()));
                }
            }
        }
    }
};

QTEST_MAIN(IdeKeyboard)
#include "ide_keyboard.moc"
