// The two Project commands of the main window: run the script in the runtime
// and build a stand-alone executable with fusetool.

#include <Qsci/qsciscintilla.h>

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "Messages.h"
#include "ToolProcess.h"
#include "Unit1.h"
#include "WorkingDirectory.h"

namespace {

QString quoted(const QString& value) { return QLatin1Char('"') + value + QLatin1Char('"'); }

// The output path of a build: the script path without its last four characters.
QString baseNameOf(const QString& script) { return script.size() < 4 ? QString() : script.left(script.size() - 4); }

}  // namespace

QString TForm1::CollectToolOutput(const QString& commandLine, bool& started) {
    const TToolRun run = RunAndWait(commandLine);
    started = run.started;
    if (!run.started) {
        ShowErrorDialog(QStringLiteral("Failed to execute \"%1\": %2").arg(run.program, run.errorText));
        return QString();
    }
    return CollectLines(run.standardOutput);
}

void TForm1::AppendToolOutput() {
    if (IdeState.toolOutput.isEmpty()) return;
    QTextCursor end(Memo1->document());
    end.movePosition(QTextCursor::End);
    end.insertText(IdeState.toolOutput);
    Memo1->moveCursor(QTextCursor::End);
    Memo1->ensureCursorVisible();
}

void TForm1::RunScript() {
    if (SynMemo1->isModified() && !IdeState.currentFile.isEmpty()) {
        SaveScript();
        if (SynMemo1->isModified()) return;  // the save failed and said so: run nothing stale
    }
    if (IdeState.currentFile.isEmpty() || !QFileInfo::exists(IdeState.currentFile)) return;
    if (!ChangeCurrentDir(DirectoryPart(IdeState.runtimePath))) return;
    // The program path is quoted too, so a runtime in a folder with blanks still starts.
    bool started = false;
    IdeState.toolOutput = CollectToolOutput(quoted(IdeState.runtimePath) + QLatin1Char(' ') +
                                                quoted(IdeState.currentFile),
                                            started);
    if (started) AppendToolOutput();
}

void TForm1::BuildExecutable() {
    const QString base = baseNameOf(IdeState.currentFile);
    if (!IdeState.currentFile.isEmpty() && QFileInfo::exists(IdeState.currentFile)) {
        if (!ChangeCurrentDir(DirectoryPart(IdeState.fusetoolPath))) return;
        bool started = false;
        IdeState.toolOutput = CollectToolOutput(
            quoted(IdeState.fusetoolPath) + QLatin1Char(' ') + quoted(IdeState.runtimePath) +
                QLatin1Char(' ') + quoted(IdeState.currentFile) + QLatin1Char(' ') + quoted(base),
            started);
        if (!started) return;
        AppendToolOutput();
    }
    const TToolRun chmod = RunAndWait(QStringLiteral("/bin/chmod +x ") + quoted(base));
    if (!chmod.started || chmod.exitCode == 127) {
        ShowErrorDialog(QStringLiteral("Failed to execute \"/bin/chmod\", error code: %1")
                            .arg(chmod.started ? QString::number(chmod.exitCode) : chmod.errorText));
    }
}
