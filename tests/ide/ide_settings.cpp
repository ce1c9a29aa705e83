// Settings files and the option dialogs: colour settings files through the
// colour dialog, the remembered script, and the placement of the dialogs.

#include <Qsci/qsciscintilla.h>

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "DialogPlacement.h"
#include "IdeColors.h"
#include "IdeSettings.h"
#include "IdeTestSupport.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "VexoLexer.h"

namespace {

// Drives the real main window and its option dialogs inside a throwaway session and checks what
// reaches the state, the preview, the editor and the disk. Answers for modal dialogs are queued on
// the session's driver before the click that opens them, and are used in the order they were
// queued. Colours travel from a settings file into IdeState and the preview in Form4, and reach
// the editor's lexer only on "Done" or a font change. The constant below is the file a fresh start
// saves: background, keywords, comments, numbers, strings, text.
const QByteArray StartColours = "15793151\n16711680\n10789024\n255\n32768\n536870912\n";

QColor textColour(QLabel* label) { return label->palette().color(QPalette::WindowText); }
QColor panelColour() { return Form4->Panel1->palette().color(QPalette::Window); }

}  // namespace

// QtTest runs each private slot as a test, once per row where a slot of the same name with _data
// fills a table. start() stays outside the slots so that it is not run as a test itself.
class IdeSettings : public QObject {
    Q_OBJECT

    static void start(TIdeSession& s) {
        // The keyword file has to exist before the start; without it start-up opens a
        // "Keywords.txt not found!" message that these tests have no answer for.
        s.sandbox.writeKeywords();
        s.start();
    }

private slots:
    void colourFileRoundTrip() {
        TIdeSession s;
        start(s);
        const QString file = s.sandbox.homeDir() + QStringLiteral("color.conf");
        s.driver.then([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Save as ..."));
            QCOMPARE(dialog->selectedFiles().value(0), file);  // proposed in the home folder
            // chooseFile() returns a handler, so it is called here with the dialog to finish the
            // job after the checks above.
            TModalDriver::chooseFile(file)(w);
        });
        Form4->btnSave->click();
        QCOMPARE(TIdeSandbox::readFile(file), StartColours);

        // Pick a keyword colour: shown in the preview at once, the editor waits for "Done".
        s.driver.then([](QWidget* w) {
            auto* dialog = qobject_cast<QColorDialog*>(w);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Choose color"));
            // The dialog opens on black, although the keyword colour at this point is blue.
            QCOMPARE(dialog->currentColor(), QColor(Qt::black));
            dialog->setCurrentColor(QColor(0x11, 0x22, 0x33));
            dialog->accept();
        });
        Form4->btnKeywords->click();
        // The state keeps red in the lowest byte and blue in the third, the reverse of how QColor
        // takes them: red 0x11, green 0x22, blue 0x33 become 0x332211.
        QCOMPARE(IdeState.colorKeywords, 0x332211);
        QCOMPARE(textColour(Form4->Label1), QColor(0x11, 0x22, 0x33));
        // Still the start value 16711680 (0xFF0000), which is pure blue in this byte order.
        QCOMPARE(Form1->SynVEXO->color(TVexoLexer::Keyword), QColor(0, 0, 255));

        s.driver.then(TModalDriver::chooseFile(file));
        Form4->btnLoad->click();
        // The file was saved before the colour was picked, so loading it brings the old keyword
        // colour back into both the state and the preview.
        QCOMPARE(IdeState.colorKeywords, 16711680);
        QCOMPARE(textColour(Form4->Label1), QColor(0, 0, 255));
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void twoLineFileLeavesTheRestBlack() {
        TIdeSession s;
        start(s);
        const QString file = s.sandbox.homeDir() + QStringLiteral("two.conf");
        // Blanks around a number are accepted. 255 is pure red and 65280 (0x00FF00) pure green, so
        // the two values cannot be mistaken for each other or for a start colour in the same
        // field.
        TIdeSandbox::writeFile(file, "255\n  65280  \n");
        s.driver.then(TModalDriver::chooseFile(file));
        Form4->btnLoad->click();
        QCOMPARE(IdeState.colorBackground, 255);
        QCOMPARE(IdeState.colorKeywords, 65280);
        // Fields without a line are set to 0 and do not keep their start values, which are all
        // different from 0.
        QCOMPARE(IdeState.colorComments, 0);
        QCOMPARE(IdeState.colorNumbers, 0);
        QCOMPARE(IdeState.colorStrings, 0);
        QCOMPARE(IdeState.colorText, 0);
        QCOMPARE(panelColour(), QColor(255, 0, 0));
        QCOMPARE(s.driver.seen.size(), 1);  // the file dialog only: no message

        // "Done" applies the state to the editor.
        s.driver.then([](QWidget*) { Form4->btnDone->click(); });
        // Opening the dialog by its menu item lets the queued handler press "Done" while it is up;
        // the loaded colours get to the lexer only through this step.
        Form1->menuColor->trigger();
        QCOMPARE(Form1->SynVEXO->paper(TVexoLexer::Default), QColor(255, 0, 0));
        QCOMPARE(Form1->SynVEXO->color(TVexoLexer::Keyword), QColor(0, 255, 0));
        QCOMPARE(Form1->SynVEXO->color(TVexoLexer::Default), QColor(0, 0, 0));
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    // A bad line ends the reading with a message but undoes nothing: fields before it have their
    // new values, and it and the fields after it keep the old ones. Compare the short file above,
    // where the missing fields become 0.
    void fourthLineNoNumber() {
        TIdeSession s;
        start(s);
        const QString file = s.sandbox.homeDir() + QStringLiteral("bad.conf");
        // "12ab" starts with digits, yet is refused as a whole and not read as 12.
        TIdeSandbox::writeFile(file, "1\n2\n3\n12ab\n5\n6\n");
        s.driver.then(TModalDriver::chooseFile(file));
        // The second answer is for the error message that follows the file dialog.
        s.driver.then(TModalDriver::acceptDialog());
        Form4->btnLoad->click();
        QCOMPARE(s.driver.seen.last(), QStringLiteral("VEXO-IDE|Error loading config file"));
        QCOMPARE(IdeState.colorBackground, 1);
        QCOMPARE(IdeState.colorKeywords, 2);
        QCOMPARE(IdeState.colorComments, 3);
        QCOMPARE(IdeState.colorNumbers, 255);
        QCOMPARE(IdeState.colorStrings, 32768);
        QCOMPARE(IdeState.colorText, 536870912);
        // The preview is refreshed even after the failed load: background 1 is red 1, green 0,
        // blue 0.
        QCOMPARE(panelColour(), QColor(1, 0, 0));
        QCOMPARE(textColour(Form4->Label3), QColor(255, 0, 0));
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void colourFileReader_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<int>>("values");
        // Only the first word of a line counts and blank lines are skipped, so nine lines yield
        // six values: " rest" is dropped after -5, and 9 follows 7 directly.
        QTest::newRow("signs and trailing words") << QByteArray("-5 rest\n+7\n\n\n  9\t\n1\n2\n3\n")
                                                  << true << QList<int>{-5, 7, 9, 1, 2, 3};
        // 2147483648 is one more than a 32-bit signed int can hold. The 9s show that a failure on
        // the first line leaves every field untouched.
        QTest::newRow("out of range") << QByteArray("2147483648\n") << false << QList<int>{9, 9, 9, 9, 9, 9};
        // An empty file is no error; it gives six zeros.
        QTest::newRow("empty") << QByteArray() << true << QList<int>{0, 0, 0, 0, 0, 0};
    }
    void colourFileReader() {
        QFETCH(QByteArray, content);
        QFETCH(bool, ok);
        QFETCH(QList<int>, values);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("c.conf"));
        TIdeSandbox::writeFile(file, content);
        TIdeState state;
        // Filling the fields with 9 first tells a field set to 0 by the reader from one it never
        // wrote. ColourFields() hands out pointers into state, in the order of the file's lines.
        for (TColor* v : ColourFields(state)) *v = 9;
        QCOMPARE(ReadColourFile(file, ColourFields(state)), ok);
        QList<int> got;
        for (TColor* v : ColourFields(state)) got.append(*v);
        QCOMPARE(got, values);
    }

    void savingOntoExistingFileAnsweredNo() {
        TIdeSession s;
        start(s);
        const QString file = s.sandbox.homeDir() + QStringLiteral("color.conf");
        TIdeSandbox::writeFile(file, "keep me\n");
        s.driver.then(TModalDriver::chooseFile(file));
        // The question comes from a message box after the file dialog has closed, hence a second
        // answer. "No" leaves the old content in place.
        s.driver.then(TModalDriver::clickStandard(QMessageBox::No));
        Form4->btnSave->click();
        QCOMPARE(s.driver.seen.last(), QStringLiteral("Warning|File already exists.\rDo you want to replace?"));
        QCOMPARE(TIdeSandbox::readFile(file), QByteArray("keep me\n"));
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void firstCloseCreatesTheConfigDir() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        const QString script = s.sandbox.homeDir() + QStringLiteral("g.lua");
        TIdeSandbox::writeFile(script, "cls()\n");
        // Makes sure that the folder found below was created by closing the window and not by the
        // sandbox.
        QVERIFY(!QDir(s.sandbox.configDir()).exists());
        s.start({script});
        QVERIFY(Form1->close());
        // The remembered script is the full path on one line, ended by a line feed.
        QCOMPARE(TIdeSandbox::readFile(s.sandbox.configDir() + QStringLiteral("vexo.conf")),
                 script.toUtf8() + '\n');
    }

    void rememberedFileThatCannotBeWritten() {
        TIdeSession s;
        s.sandbox.writeKeywords();
        // Has to come before the start, which works out the config folder. Its parent folders are
        // missing here, and closing then reports an error where a single missing folder is simply
        // created.
        qputenv("XDG_CONFIG_HOME", (s.sandbox.root() + QStringLiteral("missing/parent")).toUtf8());
        const QString script = s.sandbox.homeDir() + QStringLiteral("g.lua");
        TIdeSandbox::writeFile(script, "cls()\n");
        s.start({script});
        s.driver.then(TModalDriver::acceptDialog());
        QVERIFY(Form1->close());  // closing goes on
        // Exactly one message for the whole session, so the start itself raised none.
        QCOMPARE(s.driver.seen, QStringList{QStringLiteral("VEXO-IDE|Error saving config file")});
    }

    void chosenFontIsShownInTheTextColour() {
        TIdeSession s;
        start(s);
        IdeState.colorText = 0x0000C0;  // picked in the colour dialog, not applied yet
        s.driver.then([](QWidget* w) {
            auto* dialog = qobject_cast<QFontDialog*>(w);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSize(20);
            dialog->setCurrentFont(font);
            dialog->accept();
        });
        Form1->menuFont->trigger();
        QCOMPARE(Form1->SynVEXO->font(TVexoLexer::Default).pointSize(), 20);
        // The font goes to the keyword style as well as the default one.
        QCOMPARE(Form1->SynVEXO->font(TVexoLexer::Keyword).pointSize(), 20);
        // Choosing a font also carries the waiting text colour into the editor, without "Done".
        // 0x0000C0 has 0xC0 in the red byte.
        QCOMPARE(Form1->SynVEXO->color(TVexoLexer::Default), QColor(0xC0, 0, 0));
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void configDirWithoutXdgConfigHome() {
        // The variable is read on each call, so one test can check both cases. It belongs to the
        // whole process, which is why it is removed again at the end.
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(ConfigDirFor(QStringLiteral("/opt/x/vexo-ide"), QStringLiteral("/home/u/")),
                 QStringLiteral("/home/u/.config/vexo-ide/"));
        qputenv("XDG_CONFIG_HOME", "/cfg");
        QCOMPARE(ConfigDirFor(QStringLiteral("/opt/x/vexo-ide"), QStringLiteral("/home/u/")),
                 QStringLiteral("/cfg/vexo-ide/"));
        qunsetenv("XDG_CONFIG_HOME");
    }

    void dialogPlacementRule() {
        // The dialog's top left corner goes to the centre of the main window, whatever the
        // dialog's own size: 100 + 800/2 = 500 and 50 + 600/2 = 350.
        QCOMPARE(DialogTopLeft(QRect(100, 50, 800, 600)), QPoint(500, 350));
        QCOMPARE(DialogTopLeft(QRect(101, 50, 801, 600)), QPoint(502, 350));  // 501.5: to even
        // Halves go to the even neighbour, so 499.5 rises to 500 while 350.5 falls to 350. Plain
        // rounding up would give 351.
        QCOMPARE(DialogTopLeft(QRect(100, 50, 799, 601)), QPoint(500, 350));  // 499.5, 350.5
    }

    void dialogsOpenAtTheMainWindowCentre_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("caption");
        QTest::newRow("paths") << "menuOptions" << "Form2" << QSize(371, 305) << "Options";
        QTest::newRow("about") << "menuAbout" << "Form3" << QSize(468, 145) << "About";
        QTest::newRow("colours") << "menuColor" << "Form4" << QSize(660, 327) << "Color options";
    }
    // The three dialogs differ in size but must share one position, as the rule above takes only
    // the main window's rectangle.
    void dialogsOpenAtTheMainWindowCentre() {
        QFETCH(QString, menu);
        QFETCH(QString, dialog);
        QFETCH(QSize, size);
        QFETCH(QString, caption);
        TIdeSession s;
        start(s);
        Form1->move(100, 50);
        Form1->resize(800, 600);
        // A window system may carry out a move later, so this waits until the position is right
        // before a dialog is placed by it.
        QTRY_COMPARE(Form1->pos(), QPoint(100, 50));
        QPoint where;
        QSize shownSize;
        QString shownCaption;
        // Position, size and caption are copied while the dialog is open and compared after
        // reject() has closed it and trigger() has returned.
        s.driver.then([&](QWidget* w) {
            where = w->pos();
            shownSize = w->size();
            shownCaption = w->windowTitle();
            QCOMPARE(w->objectName(), dialog);
            qobject_cast<QDialog*>(w)->reject();
        });
        Form1->findChild<QAction*>(menu)->trigger();
        QCOMPARE(where, QPoint(500, 350));
        QCOMPARE(shownSize, size);
        QCOMPARE(shownCaption, caption);
        QCOMPARE(s.driver.unexpected, QStringList());
    }

    void aboutDialogShowsPictureAndDone() {
        TIdeSession s;
        start(s);
        s.driver.then([](QWidget*) {
            QCOMPARE(Form3->focusWidget(), static_cast<QWidget*>(Form3->Button1));
            QVERIFY(!Form3->Image1->pixmap().isNull());
            QCOMPARE(Form3->Image1->pixmap().size(), QSize(116, 116));
            // Three line breaks, so four lines of text.
            QCOMPARE(Form3->Label1->text().count(QLatin1Char('\n')), 3);
            Form3->Button1->click();
        });
        Form1->menuAbout->trigger();
        // The checks on the dialog sit inside the handler and would be skipped silently if it
        // never ran; this makes sure that it did.
        QVERIFY(s.driver.allAnswered());
        QCOMPARE(s.driver.unexpected, QStringList());
    }
};

QTEST_MAIN(IdeSettings)
#include "ide_settings.moc"
