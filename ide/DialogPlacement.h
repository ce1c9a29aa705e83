#pragma once
// The three dialogs have fixed sizes and open with their top-left corner at
// the centre of the main window.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// left + width / 2 and top + height / 2, rounded to nearest, ties to even.
QPoint DialogTopLeft(const QRect& mainWindow);

// Fixes the dialog's size, then moves it to DialogTopLeft of the main window.
void PlaceDialog(QWidget* dialog, QSize size, const QWidget* mainWindow);
