#pragma once
// The message boxes every form shows.

#include <QString>

class QWidget;

// Plain message box with an OK button, and the error dialog for failures.
void ShowMessage(const QString& text);
void ShowErrorDialog(const QString& text);
// "File already exists.\rDo you want to replace?"; true for Yes.
bool AskReplaceFile(QWidget* parent);
