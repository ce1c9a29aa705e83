// The main window's welcome for a first start, and File -> Examples: a copy
// of an example game, with its assets, in a folder the user picks.

#include <QFileDialog>
#include <QFileInfo>

#include "ExampleGallery.h"
#include "ExamplesDialog.h"
#include "FileDialogs.h"
#include "Messages.h"
#include "Unit1.h"

void TForm1::ShowWelcome() {
    AppendToPane(QStringLiteral(
        "Welcome to VEXO. Type a script above, save it (File > Save as ...), then press F5 to run it; Shift+F5 stops it.\n"
        "F1 explains the function under the caret. File > Examples opens a copy of an example game to run and change.\n"));
}

void TForm1::OpenExample() {
    // absolutePath() ends without a slash, so one is added to hand over a directory prefix. An
    // empty result is turned into an empty list, so a missing folder and a folder without examples
    // end in the same message.
    const QString dir = FindExamplesDir(QFileInfo(startParams.exePath).absolutePath() + QLatin1Char('/'));
    const QList<TExample> examples = dir.isEmpty() ? QList<TExample>() : ListExamples(dir);
    if (examples.isEmpty()) {
        ShowMessage(QStringLiteral("No examples found beside the IDE"));
        return;
    }
    TExamplesDialog gallery(this, examples);
    if (gallery.exec() != QDialog::Accepted || !gallery.chosen()) return;
    const TExample example = *gallery.chosen();
    // Asked before the folder dialog and before anything is copied: a user who keeps the current
    // text leaves no unused copy on disk.
    if (!MayReplaceText()) return;

    QFileDialog* folders = MakeFileDialog(this, "ExampleFolderDialog", QStringLiteral("Copy the example into"));
    folders->setFileMode(QFileDialog::Directory);
    folders->setOption(QFileDialog::ShowDirsOnly);
    folders->setDirectory(IdeState.homeDir);
    // The test for an empty selection guards first() on the next line, which must not be called on
    // an empty list. Both values are taken out before the dialog is handed to deleteLater().
    const bool chosen = folders->exec() == QDialog::Accepted && !folders->selectedFiles().isEmpty();
    const QString parent = chosen ? folders->selectedFiles().first() : QString();
    folders->deleteLater();
    if (!chosen) return;

    QString error;
    const QString script = CopyExample(example, parent, error);
    // An empty path is the sign of a failed copy; error then holds the text to show.
    if (script.isEmpty()) {
        ShowErrorDialog(error);
        return;
    }
    if (OpenScriptFile(script)) {
        AppendToPane(QStringLiteral("A copy of the example %1 is in %2: F5 runs it.\n")
                         .arg(example.name, QFileInfo(script).absolutePath()));
    }
}
