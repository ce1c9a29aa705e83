/*
 * Shows and changes the program paths in the shared IDE state, by browsing or by typing.
 */
#pragma once
// The paths dialog `Form2`: where the runtime and the executable builder are.

#include "DialogPlacement.h"

class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm2 : public TPlacedDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent);

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* btnPath;
    QLabel* Label2;
    QLineEdit* Edit2;
    QPushButton* btnFusetool;
    QLabel* Label3;
    QLineEdit* Edit3;
    QPushButton* btnBinder;
    QPushButton* btnBack;
    // Serves btnPath alone; ExeDialog serves the other two browse buttons.
    QFileDialog* pathDialog;
    QFileDialog* ExeDialog;

    void FormCreate();
    void FormResize() override;
    void FormShow() override;

public slots:
    void btnPathClick();
    void btnFusetoolClick();
    void btnBinderClick();
    void btnBackClick();

private:
    // Common part of the browse slots: path is changed in place and then shown in field.
    void chooseProgram(QFileDialog* dialog, QString& path, QLineEdit* field);
};

extern TForm2* Form2;
