#pragma once
// The About dialog `Form3`.

#include <QDialog>

class QLabel;
class QPushButton;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent);

    QLabel* Image1;
    QLabel* Label1;
    QPushButton* Button1;

    void FormResize();

public slots:
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

extern TForm3* Form3;
