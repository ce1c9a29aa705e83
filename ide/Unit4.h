#pragma once
// The colour dialog `Form4`: editor colours with a preview, loaded from and
// saved to colour settings files.

#include <QColor>
#include <QDialog>

#include "IdeState.h"

class QColorDialog;
class QFileDialog;
class QFrame;
class QLabel;
class QPushButton;

class TForm4 : public QDialog {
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

    void RefreshPreview();
    void FormShow();
    void FormResize();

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

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pickColor(TColor& target);

    QColor lastPicked = Qt::black;
};

extern TForm4* Form4;
