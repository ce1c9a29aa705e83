// The Project commands of the main window: run the script in the runtime
// (while the IDE goes on), stop it, and build a stand-alone executable with
// fusetool: the files the script names stored inside, bound to a stripped
// runtime.

#include <Qsci/qsciscintilla.h>

#include <utility>

#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>

#include "ErrorLines.h"
#include "GameFiles.h"
#include "GameWindowPlace.h"
#include "Messages.h"
#include "OutputLog.h"
#include "ProgramRun.h"
#include "ProjectCommands.h"
#include "StoredFilesDialog.h"
#include "StrippedRuntime.h"
#include "ToolProcess.h"
#include "Unit1.h"
#include "WindowScale.h"
#include "WorkingDirectory.h"

namespace {

QString quoted(const QString& value) { return QLatin1Char('"') + value + QLatin1Char('"'); }

// The output path of a build: the script path without its last four characters.
QString baseNameOf(const QString& script) { return script.size() < 4 ? QString() : script.left(script.size() - 4); }

// The runtime adds the script position to its own messages under this
// variable; the window scale chosen under Options goes along.
QProcessEnvironment runtimeEnvironment() {
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("VEXO_SCRIPT_POSITIONS"), QStringLiteral("1"));
    AddWindowScale(extra);
    return extra;
}

}  // namespace

// Three results: an empty list without any dialog when the script names no files, the user's
// choice, or no value on cancel, which callers must treat as giving up the command. The names come
// from the editor's text, so callers run SaveBeforeTool first to have the file on disk agree with
// it.
std::optional<QStringList> TForm1::AskFilesToStore() {
    const QFileInfo script(IdeState.currentFile);
    const QStringList named = FilesNamedInScript(SynMemo1->text(), script.absolutePath(), script.fileName());
    if (named.isEmpty()) return QStringList();
    return TStoredFilesDialog::Ask(this, named);
}

// Each word brings its own leading blank, so the result can be put straight after the last
// argument: a.png and b c.wav give ' "a.png" "b c.wav"', and an empty list adds nothing.
QString TForm1::QuotedFiles(const QStringList& files) {
    QString words;
    for (const QString& file : files) words += QLatin1Char(' ') + quoted(file);
    return words;
}

// Waits until the tool has ended. The empty string returned on a failed start could also come from
// a tool that printed nothing, so callers go by started; the error has been shown by then.
QString TForm1::CollectToolOutput(const QString& commandLine, bool& started) {
    const TToolRun run = RunAndWait(commandLine);
    started = run.started;
    if (!run.started) {
        ShowErrorDialog(QStringLiteral("Failed to execute \"%1\": %2").arg(run.program, run.errorText));
        return QString();
    }
    return CollectLines(run.standardOutput);
}

void TForm1::AppendToPane(const QString& text) {
    if (text.isEmpty()) return;
    // append() gathers text in batches; the flush puts this message into the pane at once.
    OutputLog->append(text);
    OutputLog->flush();
}

void TForm1::AppendToolOutput() { AppendToPane(IdeState.toolOutput); }

// True also for a changed script that has no file name yet, so callers still have to check
// currentFile themselves.
bool TForm1::SaveBeforeTool() {
    if (SynMemo1->isModified() && !IdeState.currentFile.isEmpty()) {
        SaveScript();
        if (SynMemo1->isModified()) return false;  // the save failed and said so: use nothing stale
    }
    return true;
}

bool TForm1::ProgramRunning() const { return program && program->running(); }

void TForm1::RunScript() {
    if (ProgramRunning()) return;
    if (!SaveBeforeTool()) return;
    StartRun(false);
}

// Shared by RunScript and the restart in ProgramFinished. It returns quietly when there is no
// script file or the directory cannot be changed, so a caller learns from ProgramRunning() whether
// a run began.
void TForm1::StartRun(bool resume) {
    if (IdeState.currentFile.isEmpty() || !QFileInfo::exists(IdeState.currentFile)) return;
    if (!ChangeCurrentDir(DirectoryPart(IdeState.runtimePath))) return;
    delete program;
    program = new TProgramRun(this);
    // The program path is quoted too, so a runtime in a folder with blanks still starts.
    QProcessEnvironment environment = runtimeEnvironment();
    // A restart after a save puts the window back where the player left it.
    if (resume && restartPlace) AddGameWindowPlace(environment, restartPlace);
    else if (const QScreen* where = screen()) AddGameWindowPlace(environment, frameGeometry(), where->availableGeometry());
    // Filming comes first: a filmed run gets no recordings, even with restart on save switched on.
    if (!filmFile.isEmpty()) environment.insert(QStringLiteral("VEXO_CAPTURE"), filmFile);
    else if (IdeState.restartOnSave) runRecordings.addTo(environment, resume);
    if (!program->start(quoted(IdeState.runtimePath) + QLatin1Char(' ') + quoted(IdeState.currentFile),
                        environment)) {
        ShowErrorDialog(QStringLiteral("Failed to execute \"%1\": %2").arg(program->program(), program->errorText()));
        // Deleted after the message, which still reads from it. The QPointer becomes null, so
        // ProgramRunning() is false and RecordGif drops its film name.
        delete program;
        return;
    }
    // Connected only once the start has succeeded, so a failed start is reported above and does
    // not pass through ProgramFinished.
    connect(program, &TProgramRun::linesArrived, OutputLog, &TOutputLog::append);
    connect(program, &TProgramRun::finished, this, &TForm1::ProgramFinished);
    Commands->setRunning(true);
}

void TForm1::ProgramFinished(const QString& output) {
    IdeState.toolOutput = output;
    // Lines still waiting in the batch must reach the pane before the closing messages below.
    OutputLog->flush();
    const bool stopped = program && program->stopRequested();
    // The flag is cleared however the run ended. If a save asked for a restart but the program
    // ended without a stop request, restart is false, and a later stop by hand does not start the
    // game again.
    const bool restart = std::exchange(restartWhenStopped, false) && stopped;
    if (restart) AppendToPane(QStringLiteral("Saved: the game goes on where it was.\n"));
    else if (stopped) AppendToPane(QStringLiteral("Stopped.\n"));
    ReportFilm();
    Commands->setRunning(false);
    // This slot runs on a signal of program itself, so the object may only be deleted later. The
    // pointer is cleared at once because StartRun deletes whatever it still points to, which on a
    // restart would be the sender.
    if (program) program->deleteLater();
    program = nullptr;
    if (restart) {
        StartRun(true);
        return;
    }
    // A run the user stopped leaves the caret alone; only one that ended by itself jumps to the
    // error its output finishes with.
    if (!stopped) {
        if (const auto position = FinalErrorPosition(output)) JumpToScriptPosition(*position);
    }
}

void TForm1::StopProgram() {
    if (ProgramRunning()) program->stop();
}

bool TForm1::AskStopProgram() {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning!"),
                    QStringLiteral("A program is still running.\nStop it and quit?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TForm1::BuildExecutable() {
    if (ProgramRunning()) return;
    if (!SaveBeforeTool()) return;
    const QString base = baseNameOf(IdeState.currentFile);
    if (!IdeState.currentFile.isEmpty() && QFileInfo::exists(IdeState.currentFile)) {
        const std::optional<QStringList> files = AskFilesToStore();
        if (!files) return;
        // The directory and its contents vanish at the end of this block. CollectToolOutput waits
        // for fusetool, so a runtime placed there lasts as long as the tool needs it.
        QTemporaryDir scratch;
        const QString runtime = RuntimeToBind(IdeState.runtimePath, scratch.path());
        if (!ChangeCurrentDir(DirectoryPart(IdeState.fusetoolPath))) return;
        bool started = false;
        IdeState.toolOutput = CollectToolOutput(
            quoted(IdeState.fusetoolPath) + QLatin1Char(' ') + quoted(runtime) + QLatin1Char(' ') +
                quoted(IdeState.currentFile) + QLatin1Char(' ') + quoted(base) + QuotedFiles(*files),
            started);
        if (!started) return;
        AppendToolOutput();
    }
    const TToolRun chmod = RunAndWait(QStringLiteral("/bin/chmod +x ") + quoted(base));
    // 127 is the shell's code for a command it could not find, so it counts as a failed start.
    if (!chmod.started || chmod.exitCode == 127) {
        ShowErrorDialog(QStringLiteral("Failed to execute \"/bin/chmod\", error code: %1")
                            .arg(chmod.started ? QString::number(chmod.exitCode) : chmod.errorText));
    }
}
