#pragma once
// The small dialog of Make Executable and Share...: the files to store with
// the game, one a line, for the user to change.

#include <QDialog>
#include <QStringList>

#include <optional>

class QPlainTextEdit;

class TStoredFilesDialog : public QDialog {
    Q_OBJECT
public:
    TStoredFilesDialog(QWidget* parent, const QStringList& files);

    // The lines as edited, blank ones left out.
    QStringList files() const;

    // Shows the dialog; the files when the user pressed OK, none on Cancel.
    static std::optional<QStringList> Ask(QWidget* parent, const QStringList& files);

    QPlainTextEdit* memoStoredFiles;
};
