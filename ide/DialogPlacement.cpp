/*
 * Sizes a dialog and puts its top-left corner at the main window's centre. TPlacedDialog does so
 * on each show, before FormShow, and again when resized while visible.
 */
#include "DialogPlacement.h"

#include <QWidget>

#include <cmath>

namespace {

int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// Dividing by 2.0 keeps the half for the rounding: x 100 and width 801 give 500.5, which becomes
// 500.
QPoint DialogTopLeft(const QRect& mainWindow) {
    return QPoint(roundHalfEven(mainWindow.x() + mainWindow.width() / 2.0),
                  roundHalfEven(mainWindow.y() + mainWindow.height() / 2.0));
}

void PlaceDialog(QWidget* dialog, QSize size, const QWidget* mainWindow) {
    dialog->setFixedHeight(size.height());
    dialog->setFixedWidth(size.width());
    if (!mainWindow) return;
    dialog->move(DialogTopLeft(QRect(mainWindow->pos(), mainWindow->size())));
}

TPlacedDialog::TPlacedDialog(QWidget* mainWindow, QSize size) : QDialog(mainWindow), fixedSize(size) {
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size);
}

void TPlacedDialog::FormResize() { PlaceDialog(this, fixedSize, parentWidget()); }

void TPlacedDialog::showEvent(QShowEvent* event) {
    FormResize();
    FormShow();
    QDialog::showEvent(event);
}

void TPlacedDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // While the dialog is hidden nothing is placed; showEvent does it later.
    if (isVisible()) FormResize();
}
