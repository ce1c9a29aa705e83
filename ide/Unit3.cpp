/*
 * Shows a picture and a fixed text about the program until its one button, which has the focus
 * from the start, closes the dialog.
 */
#include "Unit3.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>


TForm3* Form3 = nullptr;

namespace {

const QSize AboutDialogSize(468, 145);

}  // namespace

TForm3::TForm3(QWidget* parent) : TPlacedDialog(parent, AboutDialogSize) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("About"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Set before the picture is loaded, because the scaling below reads this size.
    Image1->setGeometry(8, 14, 120, 116);
    Image1->setAlignment(Qt::AlignCenter);
    // Keeping the aspect ratio may leave a margin: a picture of 240 by 240 becomes 116 by 116 in
    // the 120 by 116 label, centred by the alignment.
    Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/about.png"))
                          .scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(140, 10, 320, 90);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setText(QStringLiteral("VEXO-IDE\n"
                                   "Release 1.6.0\n"
                                   "The editor of the VEXO game-programming system\n"
                                   "Copyright (c) 2026 the VEXO developers"));

    Button1 = new QPushButton(QStringLiteral("Done"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(240, 108, 120, 25);
    // Return closes the dialog.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::FormShow() { Button1->setFocus(); }

void TForm3::Button1Click() { accept(); }
