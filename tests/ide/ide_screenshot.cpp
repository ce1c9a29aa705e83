// The main window with a coloured script and a call tip, grabbed as a
// picture. With VEXO_IDE_SCREENSHOT set, the picture is written there
// (docs/ide-screenshot).

#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QtTest>

#include "EditorCompletion.h"
#include "IdeTestSupport.h"
#include "Unit1.h"

namespace {

const QByteArray Script = R"(--[[ Catch the stars: a small VEXO game.
     Move the basket with the arrow keys. ]]
local score, lives = 0, 3
local x, y = 320, 440

openwindow(640, 480, 32, "Catch the stars")
setframetimer(60)

while lives > 0 do
  cls()
  getkey()                              -- reads the window's events
  if keystate(276) then x = x - 6 end   -- left arrow
  if keystate(275) then x = x + 6 end   -- right arrow
  colour(255, 220, 40)
  fillbox(x - 30, y, x + 30, y + 12)
  drawtext(10, 10, 'Score: ' .. score)
  sync()
end

print("Game over, score " .. score)
closewindow()
)";

bool hasColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
        }
    }
    return false;
}

// The window as grabbed, with the popups over it (call tip, completion list)
// painted where they are on the screen.
QImage grabWithPopups(QWidget* window) {
    QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&shot);
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != window && w->isVisible() && (w->windowFlags() & Qt::Popup) == Qt::Popup) {
            painter.drawPixmap(w->mapToGlobal(QPoint(0, 0)) - origin, w->grab());
        }
    }
    return shot;
}

}  // namespace

class IdeScreenshot : public QObject {
    Q_OBJECT

private slots:
    void mainWindowWithAColouredScript() {
        const QString target = qEnvironmentVariable("VEXO_IDE_SCREENSHOT");
        TIdeSession s;
        s.sandbox.writeKeywords();
        // The published picture shows the script in a fixed folder, not in the sandbox.
        const QString folder = target.isEmpty() ? s.sandbox.homeDir() : QDir::tempPath() + QStringLiteral("/vexo/");
        QDir().mkpath(folder);
        TIdeSandbox::writeFile(folder + QStringLiteral("stars.lua"), Script);
        s.start({folder + QStringLiteral("stars.lua")});
        Form1->move(0, 0);  // on the screen, where QScintilla places its popups
        Form1->resize(809, 622);
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        Form1->SynMemo1->setFocus();
        QTest::mouseClick(Form1->SynMemo1->viewport(), Qt::LeftButton, {}, QPoint(120, 5));
        // A new line in the loop after fillbox, the call tip open on its third argument.
        int fillbox = 0;
        while (fillbox < Form1->SynMemo1->lines() && !Form1->SynMemo1->text(fillbox).contains(QLatin1String("fillbox")))
            ++fillbox;
        Form1->SynMemo1->setCursorPosition(fillbox, 0);
        QTest::keyClick(Form1->SynMemo1, Qt::Key_End);
        QTest::keyClick(Form1->SynMemo1, Qt::Key_Return);
        QTest::keyClicks(Form1->SynMemo1, QStringLiteral("  fillcircle(x, y - 20, "));
        QCOMPARE(Form1->Completion->callTip(), QStringLiteral("fillcircle(x, y, radius)\nradius: radius in pixels"));
        QTest::qWait(100);

        const QImage shot = grabWithPopups(Form1);
        if (!target.isEmpty()) {
            QFile::remove(folder + QStringLiteral("stars.lua"));
            QDir().rmdir(folder);
            QVERIFY(shot.save(target));
        }
        QCOMPARE(shot.size(), QSize(809, 622));
        QVERIFY(hasColour(shot, qRgb(0xFF, 0xFB, 0xF0)));  // cream background
        QVERIFY(hasColour(shot, qRgb(0, 0, 0xFF)));        // keywords
        QVERIFY(hasColour(shot, qRgb(0xA0, 0xA0, 0xA4)));  // comments
        QVERIFY(hasColour(shot, qRgb(0xFF, 0, 0)));        // numbers
        QVERIFY(hasColour(shot, qRgb(0, 0x80, 0)));        // strings
        QVERIFY(hasColour(shot, qRgb(0, 0, 0x80)));        // the call tip's parameter being typed
    }
};

QTEST_MAIN(IdeScreenshot)
#include "ide_screenshot.moc"
