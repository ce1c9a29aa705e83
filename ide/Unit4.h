/*
 * Edits the colours in the shared IDE state and shows them on five sample labels. The six colour
 * slots all go through pickColor, and "Done" hands the result to the editor.
 */
#pragma once
// The colour dialog `Form4`: editor colours with a preview, loaded from and
// saved to colour settings files.

#include <QColor>

#include "DialogPlacement.h"

#include "IdeState.h"

class QColorDialog;
class QFileDialog;
class QFrame;
class QLabel;
class QPushButton;

class TForm4 : public TPlacedDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent);

    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* btnBackground;
    QPushButton* btnKeywords;
    QPushButton* btnComments;
    QPushButton* btnNumbers;
    QPushButton* btnStrings;
    QPushButton* btnNormaltext;
    QPushButton* btnDone;
    QPushButton* btnLoad;
    QPushButton* btnSave;
    QColorDialog* ColorDialog1;
    QFileDialog* SaveDialog1;
    QFileDialog* OpenDialog1;

    // Call it after any change of the colours in the IDE state; the samples do not follow by
    // themselves.
    void RefreshPreview();
    void FormShow() override;

public slots:
    void btnBackgroundClick();
    void btnKeywordsClick();
    void btnCommentsClick();
    void btnNumbersClick();
    void btnStringsClick();
    void btnNormaltextClick();
    void btnDoneClick();
    void btnLoadClick();
    void btnSaveClick();

private:
    // Writes an accepted colour straight into target, which the slots take from the IDE state.
    void pickColor(TColor& target);

    // Shared by all six colour buttons as the chooser's starting colour.
    QColor lastPicked = Qt::black;
};

extern TForm4* Form4;
