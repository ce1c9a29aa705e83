/*
 * Shows modal message boxes; each call returns only after the user has closed the box.
 */
#include "Messages.h"

#include <QApplication>
#include <QMessageBox>

void ShowMessage(const QString& text) {
    // With no active window the parent is null and the box stands alone.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("VEXO-IDE"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void ShowErrorDialog(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool AskReplaceFile(QWidget* parent) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"),
                    QStringLiteral("File already exists.\rDo you want to replace?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Any outcome other than Yes, such as dismissing the box, gives false.
    return box.exec() == QMessageBox::Yes;
}
