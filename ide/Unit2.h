#pragma once
// The paths dialog `Form2`: where the runtime and the executable builder are.

#include <QDialog>

class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm2 : public QDialog {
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
    QFileDialog* pathDialog;
    QFileDialog* ExeDialog;

    void FormCreate();
    void FormResize();

public slots:
    void btnPathClick();
    void btnFusetoolClick();
    void btnBinderClick();
    void btnBackClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void chooseProgram(QFileDialog* dialog, QString& path, QLineEdit* field);
};

extern TForm2* Form2;
