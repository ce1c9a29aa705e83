/*
 * A modal-style information box: FormShow places the focus and Button1Click closes it as accepted.
 */
#pragma once
// The About dialog `Form3`.

#include "DialogPlacement.h"

class QLabel;
class QPushButton;

class TForm3 : public TPlacedDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent);

    QLabel* Image1;
    QLabel* Label1;
    QPushButton* Button1;

    void FormShow() override;

public slots:
    void Button1Click();

};

extern TForm3* Form3;
