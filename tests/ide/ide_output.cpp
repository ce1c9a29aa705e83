// The output pane under a flood: a bounded number of lines with a notice of
// the dropped ones, an event loop that stays responsive while the real
// runtime prints without pause, and a pane the user can make taller.

#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextBlock>
#include <QtTest>

#include "IdeTestSupport.h"
#include "OutputLog.h"
#include "ProgramRun.h"
#include "TextLines.h"
#include "Unit1.h"

namespace {

// Checks the output pane from its parts up to the running IDE. TOutputLog is tried on a bare
// QPlainTextEdit with a bound of three lines, and TLineSplitter with a limit of four bytes, so the
// expected results can be counted by hand. The last two tests start the whole window: one looks at
// the size of the pane, the other runs an endless script and measures line count and timer delay
// while it prints.
QString pane() { return Form1->Memo1->toPlainText(); }

}  // namespace

class IdeOutput : public QObject {
    Q_OBJECT

private slots:
    void keepsTheLastLinesUnderANotice_data() {
        QTest::addColumn<QStringList>("appends");
        QTest::addColumn<QString>("shown");
        QTest::newRow("within the bound") << QStringList{"a\nb\n", "c\n"} << "a\nb\nc\n";
        // Five lines against a bound of 3: 5 - 3 = 2 are dropped, and c, d and e stay below the
        // notice.
        QTest::newRow("one flush over") << QStringList{"a\nb\nc\nd\ne\n"}
                                        << TOutputLog::DroppedNotice(2) + "\nc\nd\ne\n";
        // The notice carries the running total. Seven lines come in over three flushes and three
        // stay, so it says 4, not just the number dropped by the last flush.
        QTest::newRow("over across flushes") << QStringList{"a\nb\n", "c\nd\n", "e\nf\ng\n"}
                                             << TOutputLog::DroppedNotice(4) + "\ne\nf\ng\n";
    }
    void keepsTheLastLinesUnderANotice() {
        QFETCH(QStringList, appends);
        QFETCH(QString, shown);
        QPlainTextEdit view;
        TOutputLog log(&view, 3);
        for (const QString& text : appends) {
            log.append(text);
            log.flush();
        }
        QCOMPARE(view.toPlainText(), shown);
        // Undo history would hold on to the dropped text, and the bound on lines would no longer
        // bound the memory.
        QVERIFY(!view.document()->isUndoAvailable());
        // An emptied pane counts anew.
        view.clear();
        // The view was cleared directly, without telling the log, so the log has to notice the
        // empty pane by itself and restart its count at 0.
        log.append(QStringLiteral("x\n"));
        log.flush();
        QCOMPARE(view.toPlainText(), QStringLiteral("x\n"));
        QCOMPARE(log.dropped(), 0);
    }

    void appendsWaitForTheNextFlush() {
        QPlainTextEdit view;
        TOutputLog log(&view, 3);
        // No event loop runs during these appends, so the view is still empty after them.
        // QTRY_COMPARE then lets events through until the log flushes by itself: 100 lines less
        // the 3 kept gives 97 dropped.
        for (int i = 0; i < 100; ++i) log.append(QStringLiteral("line %1\n").arg(i));
        QCOMPARE(view.toPlainText(), QString());
        QTRY_COMPARE(view.toPlainText(), TOutputLog::DroppedNotice(97) + QStringLiteral("\nline 97\nline 98\nline 99\n"));
    }

    void longLinesAreCutAtACharacter() {
        TLineSplitter splitter(4);
        QCOMPARE(splitter.feed("abcdefg\n"), (QStringList{"abcd", "efg"}));
        // "é" is two bytes: the cut goes before it, not through it.
        QCOMPARE(splitter.feed("abc\xc3\xa9z"), (QStringList{"abc"}));
        // "abc" is three bytes and é would fill bytes 4 and 5, so the cut came after three. The
        // rest had no line end and was held back until finish().
        QCOMPARE(splitter.finish(), (QStringList{QString::fromUtf8("\xc3\xa9z")}));
    }

    void paneStartsAt90AndIsResizable() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        s.start();
        QCOMPARE(Form1->Memo1->height(), 90);
        QCOMPARE(Form1->PaneSplitter->widget(1), Form1->Memo1);
        Form1->PaneSplitter->setSizes({200, 300});
        QCOMPARE(Form1->Memo1->height(), 300);
    }

    void aFloodStaysBoundedAndTheIdeResponsive() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        QVERIFY2(s.sandbox.linkTools(), "VEXO_BINARY / FUSETOOL_BINARY");
        // The script has no way to end by itself, so the program runs until menuStop is triggered
        // below.
        TIdeSandbox::writeFile(s.sandbox.homeDir() + QStringLiteral("flood.lua"),
                               "local i = 0\nwhile true do i = i + 1 print('flood line', i) end\n");
        s.start({s.sandbox.homeDir() + QStringLiteral("flood.lua")});
        Form1->menuRunApp->trigger();
        QVERIFY(Form1->ProgramRunning());

        // A timer meant to fire every 20 ms: how late does it get?
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 worstGap = 0;
        int mostLines = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            // The gap is the full time between two ticks, the 20 ms interval included: ticks at 20
            // and 320 ms give 300.
            worstGap = std::max(worstGap, clock.elapsed() - last);
            last = clock.elapsed();
            mostLines = std::max(mostLines, Form1->Memo1->document()->blockCount());
        });
        tick.start(20);
        QTest::qWait(3000);
        tick.stop();
        QVERIFY(Form1->ProgramRunning());
        // Without dropped lines the bound was not reached, and the line count check below would
        // prove nothing.
        QVERIFY2(Form1->OutputLog->dropped() > 0, "the flood filled the pane");
        // Two blocks come on top of the kept lines: the notice, and the empty block after the last
        // line end.
        QVERIFY2(mostLines <= TOutputLog::MaxLines + 2, qPrintable(QString::number(mostLines)));
        QVERIFY2(worstGap < 500, qPrintable(QStringLiteral("the event loop stalled %1 ms").arg(worstGap)));

        Form1->menuStop->trigger();
        // Stopping takes turns of the event loop, so the final text is read only once the program
        // has gone.
        QVERIFY(QTest::qWaitFor([] { return !Form1->ProgramRunning(); }, 10000));
        QVERIFY(pane().endsWith(QStringLiteral("\nStopped.\n")));
        QVERIFY(pane().startsWith(QStringLiteral("(")));
        QVERIFY(Form1->Memo1->document()->blockCount() <= TOutputLog::MaxLines + 2);
        QVERIFY(IdeState.toolOutput.count(QLatin1Char('\n')) <= TProgramRun::KeptLines);
        QCOMPARE(s.driver.unexpected, QStringList());
    }
};

QTEST_MAIN(IdeOutput)
#include "ide_output.moc"
