// Debugging a script from the IDE with the real runtime: breakpoints in the
// gutter, a stop, the variables, the call stack, a step, continue, the end.

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QSpinBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "DebugCommands.h"
#include "DebugPanes.h"
#include "EditorGutter.h"
#include "ErrorLines.h"
#include "IdeState.h"
#include "IdeTestSupport.h"
#include "Unit1.h"

namespace {

const QByteArray Script =
    "local function half(n)\n"      // 1
    "  local h = n / 2\n"            // 2
    "  return h\n"                   // 3
    "end\n"                          // 4
    "local score = 900\n"            // 5
    "local h = half(score)\n"        // 6
    "print('half', h)\n";            // 7

QString pane() { return Form1->Memo1->toPlainText(); }

TDebugCommands* debugging() { return Form1->Debugging; }

// The value shown for a name under a scope of the Variables pane.
QString shownValue(const QString& scope, const QString& name) {
    // Looks only at the direct children of the first top-level item that carries the name in
    // column 0. A missing scope or name gives an empty string, so the callers can poll with QTRY
    // while the pane is still being filled.
    QTreeWidget* tree = debugging()->Panes->DebugVariables;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        if (top->text(0) != scope) continue;
        for (int j = 0; j < top->childCount(); ++j)
            if (top->child(j)->text(0) == name) return top->child(j)->text(1);
    }
    return {};
}

// The marker lookup takes a bit mask and counts lines from 0, giving -1 when no line holds the
// marker. Adding 1 turns that into the editor's line number, with 0 meaning that no line is
// current.
int currentLine() {
    return Form1->SynMemo1->markerFindNext(0, 1 << TDebugCommands::CurrentLineMarker) + 1;
}

}  // namespace

// Each test builds its own TIdeSession, writes its files into the sandbox and only then calls
// start(), after which Form1 and the helpers above may be used. Tests that run a script also link
// the real tools first; those that only edit breakpoints or options do without them.
class IdeDebugger : public QObject {
    Q_OBJECT

private slots:
    void breakpointStopStepContinue() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        QVERIFY(s.sandbox.linkTools());
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("d.lua"), Script);
        s.start({s.sandbox.homeDir() + QStringLiteral("d.lua")});

        // Not debugging: the panes are hidden and the stepping commands off.
        for (QDockWidget* dock : {debugging()->Panes->VariablesDock, debugging()->Panes->WatchDock, debugging()->Panes->CallStackDock})
            QVERIFY(!dock->isVisible());
        QVERIFY(debugging()->menuDebug->isEnabled());
        QVERIFY(!debugging()->menuStepOver->isEnabled());

        // F9 on line 6 sets a breakpoint, a red dot in the gutter.
        Form1->SynMemo1->setFocus();
        Form1->SynMemo1->setCursorPosition(5, 0);
        QTest::keyClick(Form1->SynMemo1, Qt::Key_F9);
        QCOMPARE(debugging()->BreakpointLines(), QSet<int>({6}));

        // The watch is entered before the run starts, so the first stop has to evaluate it: 900 +
        // 1 gives the 901 checked below.
        debugging()->Panes->DebugWatchInput->setText(QStringLiteral("score + 1"));
        QTest::keyClick(debugging()->Panes->DebugWatchInput, Qt::Key_Return);

        QTest::keyClick(Form1->SynMemo1, Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(debugging()->Stopped(), 20000);
        QVERIFY(debugging()->Panes->VariablesDock->isVisible());
        // The pane contents are polled for one by one, so the test does not depend on their being
        // filled at the moment Stopped() turns true.
        QTRY_COMPARE_WITH_TIMEOUT(shownValue(QStringLiteral("Locals"), QStringLiteral("score")), QStringLiteral("900"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(currentLine(), 6, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(debugging()->Panes->DebugWatch->topLevelItem(0)->text(1), QStringLiteral("901"), 10000);
        QVERIFY(debugging()->menuStepOver->isEnabled());
        QVERIFY(!Form1->menuRunApp->isEnabled());

        // F11 steps into half, with the main chunk below it on the stack.
        QTest::keyClick(Form1->SynMemo1, Qt::Key_F11);
        // Stopped() may still be true from the first stop here. The move of the current line from
        // 6 to 2 is what proves that the step was taken.
        QTRY_VERIFY_WITH_TIMEOUT(debugging()->Stopped(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(currentLine(), 2, 10000);
        QListWidget* stack = debugging()->Panes->DebugCallStack;
        QTRY_COMPARE_WITH_TIMEOUT(stack->count(), 2, 10000);
        QVERIFY(stack->item(0)->text().startsWith(QStringLiteral("half")));
        QTRY_COMPARE_WITH_TIMEOUT(shownValue(QStringLiteral("Locals"), QStringLiteral("n")), QStringLiteral("900"), 10000);

        // A click on the caller's frame shows its line and variables.
        stack->setCurrentRow(1);
        QTRY_COMPARE_WITH_TIMEOUT(currentLine(), 6, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(shownValue(QStringLiteral("Locals"), QStringLiteral("score")), QStringLiteral("900"), 10000);

        // F5 continues to the end; the panes go away.
        QTest::keyClick(Form1->SynMemo1, Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(!debugging()->Debugging(), 20000);
        // An exact match: print puts a tab between its arguments, and the debugging itself must
        // add nothing to the output.
        QTRY_COMPARE_WITH_TIMEOUT(pane(), QStringLiteral("half\t450\n"), 10000);
        QVERIFY(!debugging()->Panes->VariablesDock->isVisible());
        // 0 means the current line marker is gone, while the breakpoint itself outlives the run.
        QCOMPARE(currentLine(), 0);
        QVERIFY(Form1->menuRunApp->isEnabled());
        QCOMPARE(debugging()->BreakpointLines(), QSet<int>({6}));
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void luaErrorStopsBeforeItsMessage() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        QVERIFY(s.sandbox.linkTools());
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("e.lua"), "local depth = 7\nlocal x = nil + depth\n");
        s.start({s.sandbox.homeDir() + QStringLiteral("e.lua")});
        debugging()->menuDebug->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(debugging()->Stopped(), 20000);
        QVERIFY(Form1->StatusText->text().contains(QStringLiteral("attempt to perform arithmetic")));
        QTRY_COMPARE_WITH_TIMEOUT(currentLine(), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(shownValue(QStringLiteral("Locals"), QStringLiteral("depth")), QStringLiteral("7"), 10000);
        QCOMPARE(pane(), QString());  // the message comes after the stop
        debugging()->menuContinue->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!debugging()->Debugging(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(pane().contains(QStringLiteral("e.lua:2: attempt to perform arithmetic")), 10000);
        QCOMPARE(Form1->Gutter->errorLine(), 1);  // as after a run: the error line marked
    }

    void stopEndsAHeldRun() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        QVERIFY(s.sandbox.linkTools());
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("held.lua"), "print('before')\nprint('after')\n");
        s.start({s.sandbox.homeDir() + QStringLiteral("held.lua")});
        debugging()->ToggleBreakpoint(1);
        debugging()->menuDebug->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(debugging()->Stopped(), 20000);
        QVERIFY(Form1->menuStop->isEnabled());
        Form1->menuStop->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!debugging()->Debugging(), 20000);
        QCOMPARE(pane(), QStringLiteral("before\nStopped.\n"));
        QVERIFY(!Form1->menuStop->isEnabled());
    }

    void debugDialogSetsTheRunsOptions() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        s.start();
        QVERIFY(debugging()->breakOnError);
        // The answer is queued before the menu item is triggered, because a dialog that opens with
        // none queued is rejected and recorded as unexpected.
        s.driver.then([](QWidget* dialog) {
            // The controls are found by object name, so a renamed control in the dialog must be
            // renamed here too.
            dialog->findChild<QCheckBox*>(QStringLiteral("chkBreakOnError"))->setChecked(false);
            dialog->findChild<QLineEdit*>(QStringLiteral("editReplayFile"))->setText(QStringLiteral("/tmp/game.rec"));
            dialog->findChild<QSpinBox*>(QStringLiteral("spinStopAtFrame"))->setValue(120);
            static_cast<QDialog*>(dialog)->accept();
        });
        debugging()->menuDebugOptions->trigger();
        QVERIFY(!debugging()->breakOnError);
        QCOMPARE(debugging()->replayFile, QStringLiteral("/tmp/game.rec"));
        QCOMPARE(debugging()->stopAtFrame, 120L);
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void breakpointsStayWithTheirFile() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        const QString a = s.sandbox.homeDir() + QStringLiteral("a.lua");
        const QString b = s.sandbox.homeDir() + QStringLiteral("b.lua");
        TIdeSandbox::writeFile(a, "x = 1\ny = 2\n");
        TIdeSandbox::writeFile(b, "z = 3\n");
        s.start({a});
        debugging()->ToggleBreakpoint(1);
        QCOMPARE(debugging()->BreakpointLines(), QSet<int>({2}));
        Form1->JumpToScriptPosition({b, 1});
        QCOMPARE(IdeState.currentFile, b);
        QTRY_COMPARE_WITH_TIMEOUT(debugging()->BreakpointLines(), QSet<int>(), 5000);
        debugging()->ToggleBreakpoint(0);
        Form1->JumpToScriptPosition({a, 1});
        QCOMPARE(IdeState.currentFile, a);
        QTRY_COMPARE_WITH_TIMEOUT(debugging()->BreakpointLines(), QSet<int>({2}), 5000);
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void breakpointsGoWithTheTextToItsNewName() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        const QString a = s.sandbox.homeDir() + QStringLiteral("a.lua");
        const QString c = s.sandbox.homeDir() + QStringLiteral("c.lua");
        TIdeSandbox::writeFile(a, "x = 1\ny = 2\n");
        s.start({a});
        debugging()->ToggleBreakpoint(1);
        // Save asks for a file name here, and the queued answer picks c.lua, so the text moves
        // from a to c.
        s.driver.then(TModalDriver::chooseFile(c));
        Form1->menuSave->trigger();
        QCOMPARE(IdeState.currentFile, c);
        // A fixed wait instead of a QTRY, which would pass at once on the old set. It gives a late
        // update the time to drop the breakpoint before the check.
        QTest::qWait(50);
        QCOMPARE(debugging()->BreakpointLines(), QSet<int>({2}));
        debugging()->ToggleBreakpoint(0);
        QCOMPARE(debugging()->BreakpointLines(), QSet<int>({1, 2}));
        Form1->JumpToScriptPosition({a, 1});
        QTRY_COMPARE_WITH_TIMEOUT(debugging()->BreakpointLines(), QSet<int>({2}), 5000);
        QCOMPARE(s.driver.unexpected, QStringList());
    }
};

// Creates the QApplication that the forms need before any test slot runs.
QTEST_MAIN(IdeDebugger)
#include "ide_debugger.moc"
