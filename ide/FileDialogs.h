#pragma once
// The IDE's file dialogs. Each closes its name-completion popup when it
// closes: a name typed and confirmed with Enter while the popup is open would
// otherwise leave the popup over the main window, taking the next click and keys.

#include <QString>

class QFileDialog;
class QWidget;

QFileDialog* MakeFileDialog(QWidget* parent, const char* name, const QString& title = QString());
