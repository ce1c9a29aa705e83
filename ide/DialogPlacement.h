#pragma once
// The three dialogs have fixed sizes and open with their top-left corner at
// the centre of the main window.

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

// left + width / 2 and top + height / 2, rounded to nearest, ties to even.
QPoint DialogTopLeft(const QRect& mainWindow);

// Fixes the dialog's size, then moves it to DialogTopLeft of the main window.
void PlaceDialog(QWidget* dialog, QSize size, const QWidget* mainWindow);

// A dialog of fixed size over the main window (its parent). FormResize runs
// when it is shown and on every later change of its size; FormShow after it,
// when it is shown.
class TPlacedDialog : public QDialog {
    Q_OBJECT
public:
    TPlacedDialog(QWidget* mainWindow, QSize size);

    virtual void FormResize();
    virtual void FormShow() {}

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize fixedSize;
};
