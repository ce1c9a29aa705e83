// Project > Share...: fusetool --portable on the current script, the files it
// names stored as Make Executable stores them. The folder NAME-portable (the
// script's path less ".lua") and NAME-portable.tar.gz land beside the script.

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include "Messages.h"
#include "Unit1.h"
#include "WorkingDirectory.h"

namespace {

QString quoted(const QString& value) { return QLatin1Char('"') + value + QLatin1Char('"'); }

QString sharedFolderOf(const QString& script) {
    const QString base = script.endsWith(QStringLiteral(".lua")) ? script.chopped(4) : script;
    return base + QStringLiteral("-portable");
}

// An earlier share is replaced when the user agrees; any other file of that
// name is left alone.
bool makeRoomFor(QWidget* parent, const QString& folder) {
    if (!QFileInfo::exists(folder)) return true;
    if (!QFileInfo::exists(folder + QStringLiteral("/README.txt")) || !QFileInfo(folder).isDir()) {
        ShowMessage(QStringLiteral("%1 exists and is no shared game: rename or remove it first.").arg(folder));
        return false;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"),
                    QStringLiteral("%1 holds an earlier share.\nReplace it?").arg(folder),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes) return false;
    QFile::remove(folder + QStringLiteral(".tar.gz"));
    return QDir(folder).removeRecursively();
}

}  // namespace

void TForm1::ShareGame() {
    if (ProgramRunning()) return;
    if (!SaveBeforeTool()) return;
    if (IdeState.currentFile.isEmpty() || !QFileInfo::exists(IdeState.currentFile)) return;
    const std::optional<QStringList> files = AskFilesToStore();
    if (!files) return;
    const QString folder = sharedFolderOf(IdeState.currentFile);
    if (!makeRoomFor(this, folder)) return;
    if (!ChangeCurrentDir(DirectoryPart(IdeState.fusetoolPath))) return;
    bool started = false;
    IdeState.toolOutput = CollectToolOutput(quoted(IdeState.fusetoolPath) + QStringLiteral(" --portable ") +
                                                quoted(IdeState.runtimePath) + QLatin1Char(' ') +
                                                quoted(IdeState.currentFile) + QLatin1Char(' ') + quoted(folder) +
                                                QuotedFiles(*files),
                                            started);
    if (started) AppendToolOutput();
}
