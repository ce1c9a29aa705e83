/*
 * Builds a file dialog that, on finished, which comes on accepting and on cancelling alike,
 * searches its completers and hides the popups that are still visible.
 */
#include "FileDialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>

QFileDialog* MakeFileDialog(QWidget* parent, const char* name, const QString& title) {
    auto* dialog = new QFileDialog(parent, title);
    dialog->setObjectName(QLatin1String(name));
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (QCompleter* completer : dialog->findChildren<QCompleter*>()) {
            if (QAbstractItemView* popup = completer->popup(); popup && popup->isVisible()) popup->hide();
        }
    });
    return dialog;
}
