// Restart on Save with the real runtime: a save while the game runs stops it
// and starts it again on the recording of the run, so the edited script
// reaches the same state the run had (the same random walk at the same
// frames) and goes on from there; turned off, a save leaves the game alone,
// and the choice is remembered.

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QtTest>

#include <Qsci/qsciscintilla.h>

#include "IdeTestSupport.h"
#include "RestartOnSave.h"
#include "Unit1.h"

namespace {

QString pane() { return Form1->Memo1->toPlainText(); }

// A game whose state is a random walk: it prints the walk every 30 frames.
QByteArray game(const char* word) {
    return QByteArray("openwindow(32, 24, 32, 'walk') setframetimer(60)\n"
                      "local x = 0\n"
                      "for i = 1, 100000 do\n"
                      "  x = x + rnd(5)\n"
                      "  if i % 30 == 0 then print('") + word + "', i, x) end\n"
                      "  sync()\n"
                      "end\n";
}

// The walk printed at each frame, whatever the word before it.
QMap<int, QString> walk(const QString& text) {
    QMap<int, QString> found;
    static const QRegularExpression line(QStringLiteral("^\\w+\\t(\\d+)\\t(\\d+)$"), QRegularExpression::MultilineOption);
    for (auto m = line.globalMatch(text); m.hasNext();) {
        auto match = m.next();
        found.insert(match.captured(1).toInt(), match.captured(2));
    }
    return found;
}

}  // namespace

class IdeResume : public QObject {
    Q_OBJECT

private slots:
    void aSaveRestartsTheGameWhereItWas() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        QVERIFY2(s.sandbox.linkTools(), "VEXO_BINARY / FUSETOOL_BINARY");
        const QString script = s.sandbox.homeDir() + QStringLiteral("walk.lua");
        TIdeSandbox::writeFile(script, game("first"));
        s.start({script});
        QVERIFY(Form1->menuRestartOnSave->isChecked());
        Form1->menuRunApp->trigger();
        QVERIFY(QTest::qWaitFor([] { return pane().contains(QStringLiteral("first\t90\t")); }, 20000));
        const QMap<int, QString> before = walk(pane());

        Form1->SynMemo1->setText(QString::fromUtf8(game("edited")));
        Form1->SaveScript();
        QVERIFY(QTest::qWaitFor([] { return pane().contains(QStringLiteral("edited\t150\t")); }, 20000));
        QVERIFY(pane().contains(QStringLiteral("Saved: the game goes on where it was.\n")));
        QVERIFY(Form1->ProgramRunning());
        const QString after = pane().mid(pane().indexOf(QStringLiteral("Saved:")));
        const QMap<int, QString> resumed = walk(after);
        for (int frame : {30, 60, 90}) QCOMPARE(resumed.value(frame), before.value(frame));

        // Off: a save leaves the running game alone; the choice is kept.
        Form1->menuRestartOnSave->trigger();
        QVERIFY(!IdeState.restartOnSave);
        QVERIFY(!ReadRestartOnSave(s.sandbox.configDir()));
        Form1->SynMemo1->setText(QString::fromUtf8(game("third")));
        Form1->SaveScript();
        QTest::qWait(500);
        QVERIFY(Form1->ProgramRunning());
        QCOMPARE(pane().count(QStringLiteral("Saved: the game")), 1);
        Form1->menuStop->trigger();
        QVERIFY(QTest::qWaitFor([] { return !Form1->ProgramRunning(); }, 10000));
        QVERIFY(pane().endsWith(QStringLiteral("Stopped.\n")));
        QCOMPARE(s.driver.unexpected, QStringList());
    }
};

QTEST_MAIN(IdeResume)
#include "ide_resume.moc"
