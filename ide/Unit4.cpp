/*
 * Lets the user choose the editor's colours and see them on sample labels first. The colours live
 * in the shared IdeState, not in the dialog: pickColor and btnLoadClick change them there, and
 * RefreshPreview paints the samples from there. The editor itself follows only when btnDoneClick
 * calls Form1->ApplyStateColors, so Form1 must exist by then. Loading and saving pass the same set
 * of fields, ColourFields(IdeState), to the colour file functions.
 */
#include "Unit4.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "FileDialogs.h"
#include "IdeColors.h"
#include "IdeSettings.h"
#include "Messages.h"
#include "Unit1.h"

TForm4* Form4 = nullptr;

namespace {

const QSize ColorDialogSize(660, 327);

// The dialog's custom colours, in the toolkit's 0x00BBGGRR numbering.
constexpr TColor CustomColors[] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0,
};

QLabel* makePreviewLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, 160, 28);
    // Off for all buttons made here, so that Return does not press whichever was focused last;
    // "Done" is made the default separately.
    button->setAutoDefault(false);
    return button;
}

// The fallback colour comes from the parent, not from the label, whose own palette already holds
// the colour set by an earlier call.
void setTextColor(QLabel* label, TColor color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     ToQColor(color, label->parentWidget()->palette().color(QPalette::WindowText)));
    label->setPalette(palette);
}

}  // namespace

TForm4::TForm4(QWidget* parent) : TPlacedDialog(parent, ColorDialogSize) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Color options"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 402, 221);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A child widget normally lets its parent's background show through; without this the Window
    // colour set in RefreshPreview would not be seen.
    Panel1->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(16, 12, 16, 12);
    Label1 = makePreviewLabel(Panel1, "Label1", QStringLiteral("Keywords"));
    Label2 = makePreviewLabel(Panel1, "Label2", QStringLiteral("Comments"));
    Label3 = makePreviewLabel(Panel1, "Label3", QStringLiteral("Numbers"));
    Label4 = makePreviewLabel(Panel1, "Label4", QStringLiteral("Strings"));
    Label5 = makePreviewLabel(Panel1, "Label5", QStringLiteral("Normal text"));
    QFont bold(QStringLiteral("Sans"));
    bold.setPixelSize(14);
    bold.setBold(true);
    Label1->setFont(bold);
    QFont italic(QStringLiteral("Sans"));
    italic.setPixelSize(14);
    italic.setItalic(true);
    Label2->setFont(italic);
    // The layout stacks the labels in this order and sets their positions, so they need no
    // geometry of their own.
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5}) column->addWidget(label);

    // The right column: six colour buttons 34 pixels apart, from 8 to 178, each 28 high. With a
    // width of 160 they end at 640, inside the dialog's 660.
    const int x = 480;
    btnBackground = makeButton(this, "btnBackground", QStringLiteral("Background color"), x, 8);
    btnKeywords = makeButton(this, "btnKeywords", QStringLiteral("Keywords color"), x, 42);
    btnComments = makeButton(this, "btnComments", QStringLiteral("Comments color"), x, 76);
    btnNumbers = makeButton(this, "btnNumbers", QStringLiteral("Numbers color"), x, 110);
    btnStrings = makeButton(this, "btnStrings", QStringLiteral("Strings color"), x, 144);
    btnNormaltext = makeButton(this, "btnNormaltext", QStringLiteral("Normal text color"), x, 178);
    btnDone = makeButton(this, "btnDone", QStringLiteral("Done"), x, 284);
    btnLoad = makeButton(this, "btnLoad", QStringLiteral("Load configuration"), 8, 284);
    btnSave = makeButton(this, "btnSave", QStringLiteral("Save configuration"), 176, 284);
    btnDone->setDefault(true);

    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    ColorDialog1->setWindowTitle(QStringLiteral("Choose color"));
    ColorDialog1->setCurrentColor(Qt::black);
    // Qt keeps 16 custom colours; the list's first 16 fill them.
    for (int i = 0; i < QColorDialog::customCount() && i < int(std::size(CustomColors)); ++i) {
        // The numbering puts red in the lowest byte: 0x0000FF is red and 0xFF0000 is blue. The
        // custom colours are static in Qt, so other colour dialogs of the program show them too.
        QColorDialog::setCustomColor(i, ToQColor(CustomColors[i], Qt::black));
    }

    SaveDialog1 = MakeFileDialog(this, "SaveDialog1", QStringLiteral("Save as ..."));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    // The question about an existing file is asked by btnSaveClick instead; without this option
    // the user could be asked twice.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    SaveDialog1->setNameFilters({QStringLiteral("config file (*.conf)")});
    OpenDialog1 = MakeFileDialog(this, "OpenDialog1", QStringLiteral("Open file"));
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setNameFilters({QStringLiteral("config file (*.conf)"), QStringLiteral("any file (*.*)")});

    connect(btnBackground, &QPushButton::clicked, this, &TForm4::btnBackgroundClick);
    connect(btnKeywords, &QPushButton::clicked, this, &TForm4::btnKeywordsClick);
    connect(btnComments, &QPushButton::clicked, this, &TForm4::btnCommentsClick);
    connect(btnNumbers, &QPushButton::clicked, this, &TForm4::btnNumbersClick);
    connect(btnStrings, &QPushButton::clicked, this, &TForm4::btnStringsClick);
    connect(btnNormaltext, &QPushButton::clicked, this, &TForm4::btnNormaltextClick);
    connect(btnDone, &QPushButton::clicked, this, &TForm4::btnDoneClick);
    connect(btnLoad, &QPushButton::clicked, this, &TForm4::btnLoadClick);
    connect(btnSave, &QPushButton::clicked, this, &TForm4::btnSaveClick);
}

void TForm4::RefreshPreview() {
    QPalette palette = Panel1->palette();
    // The fallback is the dialog's own background, since the panel's palette may hold an earlier
    // choice. The local variable hides the method palette(), hence this->.
    palette.setColor(QPalette::Window,
                     ToQColor(IdeState.colorBackground, this->palette().color(QPalette::Window)));
    Panel1->setPalette(palette);
    setTextColor(Label1, IdeState.colorKeywords);
    setTextColor(Label2, IdeState.colorComments);
    setTextColor(Label3, IdeState.colorNumbers);
    setTextColor(Label4, IdeState.colorStrings);
    setTextColor(Label5, IdeState.colorText);
}

void TForm4::FormShow() { RefreshPreview(); }

// target is a member of IdeState and changes as soon as the colour is accepted. The chooser opens
// on the colour picked last, for whichever button that was, and not on the present value of
// target. After a cancel both stay as they were.
void TForm4::pickColor(TColor& target) {
    ColorDialog1->setCurrentColor(lastPicked);
    if (ColorDialog1->exec() != QDialog::Accepted) return;
    lastPicked = ColorDialog1->selectedColor();
    target = FromQColor(lastPicked);
    RefreshPreview();
}

void TForm4::btnBackgroundClick() { pickColor(IdeState.colorBackground); }
void TForm4::btnKeywordsClick() { pickColor(IdeState.colorKeywords); }
void TForm4::btnCommentsClick() { pickColor(IdeState.colorComments); }
void TForm4::btnNumbersClick() { pickColor(IdeState.colorNumbers); }
void TForm4::btnStringsClick() { pickColor(IdeState.colorStrings); }
void TForm4::btnNormaltextClick() { pickColor(IdeState.colorText); }

// The one place where the dialog's choices reach the editor. Closing it in another way leaves them
// in IdeState without applying them here.
void TForm4::btnDoneClick() {
    accept();
    Form1->ApplyStateColors();
}

void TForm4::btnLoadClick() {
    OpenDialog1->setDirectory(IdeState.homeDir);
    if (OpenDialog1->exec() == QDialog::Accepted && !OpenDialog1->selectedFiles().isEmpty()) {
        // Only a failed read is reported; a cancelled dialog passes silently.
        if (!ReadColourFile(OpenDialog1->selectedFiles().first(), ColourFields(IdeState))) {
            ShowMessage(QStringLiteral("Error loading config file"));
        }
    }
    // Runs on every path, so the samples match what IdeState holds even after a failed read.
    RefreshPreview();
}

void TForm4::btnSaveClick() {
    SaveDialog1->setDirectory(IdeState.homeDir);
    // A suggested name in the home directory, which the user may change.
    SaveDialog1->selectFile(QStringLiteral("color.conf"));
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) return;
    const QString chosen = SaveDialog1->selectedFiles().first();
    // A refused replacement ends the command before anything is written.
    if (QFileInfo::exists(chosen) && !AskReplaceFile(this)) return;
    if (!WriteColourFile(chosen, ColourFields(IdeState))) ShowMessage(QStringLiteral("Error saving config file"));
}
