/*
 * Ties the debugger to the main window: it adds the menu actions, the tool button, the editor
 * markers and the hover tips, and owns the client of the current run. DebugScript() saves the
 * script, creates a client, connects its signals and starts it; stoppedAt(), the resumed handler
 * and ended() then move the window between its states. enableCommands() derives the enabled
 * actions from the client and must follow each change of state. Breakpoints live as markers in the
 * editor while a file is shown and are copied to breakpointsByFile under its name. Editor lines
 * count from 0, while stored and sent lines count from 1.
 */
#include "DebugCommands.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QPainter>
#include <QTextCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLayout>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QTimer>
#include <QToolTip>

#include "DebugClient.h"
#include "DebugOptions.h"
#include "DebugPanes.h"
#include "EditorGutter.h"
#include "ErrorLines.h"
#include "IdeState.h"
#include "Messages.h"
#include "ProjectCommands.h"
#include "Unit1.h"
#include "WorkingDirectory.h"

namespace {

const QColor breakpointColour(0xE0, 0x20, 0x20);
const QColor currentLineColour(0xFF, 0xF0, 0x80);

QAction* makeDebugAction(QObject* parent, const char* name, const QString& text, const QKeySequence& keys) {
    auto* action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    if (!keys.isEmpty()) action->setShortcut(keys);
    return action;
}

// The canonical path is empty for a file that does not exist, hence the absolute one. Breakpoints
// are sent under this path and showLine() compares against it, so both must use the same form.
QString canonicalScript() {
    const QString path = QFileInfo(IdeState.currentFile).canonicalFilePath();
    return path.isEmpty() ? QFileInfo(IdeState.currentFile).absoluteFilePath() : path;
}

// The run picture with a breakpoint's red dot in its corner.
QIcon debugIcon() {
    QPixmap picture = QPixmap(QStringLiteral(":/icons/run.png")).scaled(16, 16);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(breakpointColour);
    painter.setPen(breakpointColour.darker());
    painter.drawEllipse(QRectF(8.5, 8.5, 7, 7));
    return QIcon(picture);
}

}  // namespace

// The form's editor, panel, Stop and Execute Script controls must exist already, as they are used
// and connected here.
TDebugCommands::TDebugCommands(TForm1* owner, QMenu* project) : QObject(owner), form(owner) {
    QsciScintilla* editor = form->SynMemo1;
    menuDebug = makeDebugAction(this, "menuDebug", QStringLiteral("Debug Script"), QKeySequence(Qt::Key_F6));
    menuContinue = makeDebugAction(this, "menuContinue", QStringLiteral("Continue"), QKeySequence(Qt::Key_F5));
    menuStepOver = makeDebugAction(this, "menuStepOver", QStringLiteral("Step Over"), QKeySequence(Qt::Key_F10));
    menuStepInto = makeDebugAction(this, "menuStepInto", QStringLiteral("Step Into"), QKeySequence(Qt::Key_F11));
    menuStepOut = makeDebugAction(this, "menuStepOut", QStringLiteral("Step Out"), QKeySequence(Qt::SHIFT | Qt::Key_F11));
    menuPause = makeDebugAction(this, "menuPause", QStringLiteral("Pause"), {});
    menuNextFrame = makeDebugAction(this, "menuNextFrame", QStringLiteral("Next Frame"), {});
    menuToggleBreakpoint = makeDebugAction(this, "menuToggleBreakpoint", QStringLiteral("Toggle Breakpoint"), QKeySequence(Qt::Key_F9));
    menuDebugOptions = makeDebugAction(this, "menuDebugOptions", QStringLiteral("Debug Options ..."), {});
    project->addSeparator();
    project->addActions({menuDebug, menuContinue, menuStepOver, menuStepInto, menuStepOut, menuPause, menuNextFrame,
                         menuToggleBreakpoint, menuDebugOptions});
    connect(menuDebugOptions, &QAction::triggered, this, &TDebugCommands::AskOptions);

    speedDebug = new QToolButton(form->Panel1);
    speedDebug->setObjectName(QStringLiteral("speedDebug"));
    speedDebug->setFixedSize(30, 30);
    speedDebug->setAutoRaise(true);
    speedDebug->setToolTip(QStringLiteral("Debug Script"));
    speedDebug->setIconSize(QSize(16, 16));
    speedDebug->setIcon(debugIcon());
    // Placed directly after the Stop button; if that is not in the row, indexOf() gives -1 and the
    // button goes first.
    if (auto* row = qobject_cast<QBoxLayout*>(form->Panel1->layout())) row->insertWidget(row->indexOf(form->speedStop) + 1, speedDebug);

    menuDebug->setIcon(debugIcon());
    connect(menuDebug, &QAction::triggered, this, &TDebugCommands::DebugScript);
    // Stop ends a debugging run too.
    auto stop = [this] {
        if (Debugging()) client->stop();
    };
    connect(form->menuStop, &QAction::triggered, this, stop);
    connect(form->speedStop, &QToolButton::clicked, this, stop);
    connect(speedDebug, &QToolButton::clicked, this, &TDebugCommands::DebugScript);
    // The stepping actions use client without a test, because enableCommands() enables them only
    // while Stopped(), which requires a client.
    connect(menuContinue, &QAction::triggered, this, [this] { client->resume(QStringLiteral("continue")); });
    connect(menuStepOver, &QAction::triggered, this, [this] { client->resume(QStringLiteral("next")); });
    connect(menuStepInto, &QAction::triggered, this, [this] { client->resume(QStringLiteral("stepIn")); });
    connect(menuStepOut, &QAction::triggered, this, [this] { client->resume(QStringLiteral("stepOut")); });
    connect(menuNextFrame, &QAction::triggered, this, [this] { client->resume(QStringLiteral("nextFrame")); });
    connect(menuPause, &QAction::triggered, this, [this] {
        if (client) client->request(QStringLiteral("pause"), {{QStringLiteral("threadId"), 1}});
    });
    connect(menuToggleBreakpoint, &QAction::triggered, this, [this] {
        int line = 0, index = 0;
        form->SynMemo1->getCursorPosition(&line, &index);
        ToggleBreakpoint(line);
    });

    editor->markerDefine(QsciScintilla::Circle, BreakpointMarker);
    editor->setMarkerBackgroundColor(breakpointColour, BreakpointMarker);
    editor->setMarkerForegroundColor(breakpointColour.darker(), BreakpointMarker);
    // This marker colours the background of the whole line instead of drawing a symbol.
    editor->markerDefine(QsciScintilla::Background, CurrentLineMarker);
    editor->setMarkerBackgroundColor(currentLineColour, CurrentLineMarker);
    const int margin = TEditorGutter::BookmarkMargin;
    // Adding the bit to the existing mask keeps the markers the margin already shows; a marker
    // numbered 3, for example, would add 8.
    editor->setMarginMarkerMask(margin, editor->marginMarkerMask(margin) | (1 << BreakpointMarker));
    editor->setMarginSensitivity(margin, true);
    connect(editor, &QsciScintilla::marginClicked, this, [this](int clicked, int line, Qt::KeyboardModifiers) {
        if (clicked == TEditorGutter::BookmarkMargin) ToggleBreakpoint(line);
    });
    // The pointer has to rest for 500 milliseconds before hover() is called.
    editor->SendScintilla(QsciScintilla::SCI_SETMOUSEDWELLTIME, 500);
    connect(editor, &QsciScintilla::SCN_DWELLSTART, this, &TDebugCommands::hover);
    connect(editor, &QsciScintilla::SCN_DWELLEND, this, [] { QToolTip::hideText(); });
    editor->installEventFilter(this);
    // Set before textChanged is connected, so that the first edit is not taken for a change of
    // file.
    shownFile = IdeState.currentFile;
    connect(editor, &QsciScintilla::textChanged, this, &TDebugCommands::textChanged);

    // Debug depends on whether Execute Script is enabled, so it is worked out again when that
    // changes.
    connect(form->menuRunApp, &QAction::enabledChanged, this, &TDebugCommands::enableCommands);
    Panes = new TDebugPanes(form, nullptr);
    connect(Panes, &TDebugPanes::frameShown, this, &TDebugCommands::showLine);
    enableCommands();
}

void TDebugCommands::AskOptions() {
    // The dialog works on a copy, so cancelling changes nothing. Accepted values reach the runtime
    // with the next DebugScript(), not a run in progress.
    TDebugOptions options{breakOnError, replayFile, stopAtFrame};
    if (!AskDebugOptions(form, options)) return;
    breakOnError = options.breakOnError;
    replayFile = options.replayFile;
    stopAtFrame = options.stopAtFrame;
}

bool TDebugCommands::Debugging() const { return client && client->running(); }
bool TDebugCommands::Stopped() const { return client && client->stopped(); }

// While the script runs, Pause is on and the stepping actions are off; at a stop it is the other
// way round; without a run all of them are off.
void TDebugCommands::enableCommands() {
    const bool debugging = Debugging();
    const bool stopped = Stopped();
    // Debug follows Execute Script: the same rule, off while any program runs.
    menuDebug->setEnabled(form->menuRunApp->isEnabled() && !debugging && !form->ProgramRunning());
    speedDebug->setEnabled(menuDebug->isEnabled());
    for (QAction* action : {menuContinue, menuStepOver, menuStepInto, menuStepOut, menuNextFrame}) action->setEnabled(stopped);
    menuPause->setEnabled(debugging && !stopped);
}

QSet<int> TDebugCommands::BreakpointLines() const {
    QSet<int> lines;
    QsciScintilla* editor = form->SynMemo1;
    for (int line = editor->markerFindNext(0, 1 << BreakpointMarker); line >= 0;
         line = editor->markerFindNext(line + 1, 1 << BreakpointMarker))
        lines.insert(line + 1);
    return lines;
}

void TDebugCommands::textChanged() {
    // Nothing is stored while the names differ: replacing the text can remove the old file's
    // markers, and saving that would lose its breakpoints. Several changes during one load may
    // queue several calls, which all give the same result.
    if (IdeState.currentFile != shownFile) {
        // Another file is being loaded: its own breakpoints once its text is in.
        QTimer::singleShot(0, this, &TDebugCommands::showFileBreakpoints);
        return;
    }
    breakpointsByFile[shownFile] = BreakpointLines();
}

void TDebugCommands::showFileBreakpoints() {

    shownFile = IdeState.currentFile;
    QsciScintilla* editor = form->SynMemo1;
    // Old markers are cleared first, so a repeated call adds no duplicates; a file without an
    // entry ends up with none.
    editor->markerDeleteAll(BreakpointMarker);
    for (int line : breakpointsByFile.value(shownFile)) editor->markerAdd(line - 1, BreakpointMarker);
}

// The text stays and only its name changes, so the markers are kept and recorded under the new
// name. Call it before the next edit, or textChanged() would take the new name for a loaded file
// and replace the markers.
void TDebugCommands::TextRenamed() {
    if (shownFile == IdeState.currentFile) return;
    const QSet<int> lines = BreakpointLines();
    shownFile = IdeState.currentFile;
    breakpointsByFile[shownFile] = lines;
}

void TDebugCommands::ToggleBreakpoint(int line) {
    QsciScintilla* editor = form->SynMemo1;
    // If a loaded file's markers are still due, they are put in first, so the toggle is added to
    // its own set and survives the queued call.
    if (shownFile != IdeState.currentFile) showFileBreakpoints();
    if (editor->markersAtLine(line) & (1 << BreakpointMarker)) editor->markerDelete(line, BreakpointMarker);
    else editor->markerAdd(line, BreakpointMarker);
    breakpointsByFile[shownFile] = BreakpointLines();
    // A running program is sent the file's complete set, including when the last breakpoint was
    // just removed.
    if (Debugging() && !IdeState.currentFile.isEmpty()) client->setBreakpoints(canonicalScript(), BreakpointLines());
}

void TDebugCommands::DebugScript() {
    if (Debugging() || form->ProgramRunning()) return;
    // The runtime reads the script from disk, so edits must be saved first. Text still modified
    // afterwards means that nothing was saved, and the start is given up.
    if (form->SynMemo1->isModified() && !IdeState.currentFile.isEmpty()) {
        form->SaveScript();
        if (form->SynMemo1->isModified()) return;
    }
    if (IdeState.currentFile.isEmpty() || !QFileInfo::exists(IdeState.currentFile)) return;
    if (!ChangeCurrentDir(DirectoryPart(IdeState.runtimePath))) return;
    delete client;
    client = new TDebugClient(this);
    Panes->setClient(client);
    TDebugClient::TLaunch launch;
    launch.runtime = IdeState.runtimePath;
    launch.script = IdeState.currentFile;
    // At the start only the open file's lines are sent; another file's go out when one of its
    // lines is toggled during the run.
    launch.breakpoints.insert(canonicalScript(), BreakpointLines());
    launch.breakOnError = breakOnError;
    launch.stopAtFrame = stopAtFrame;
    launch.replayFile = replayFile;
    // The signals are connected before start(), so nothing sent early is missed. Output is
    // inserted through a separate cursor, which leaves the user's own cursor and selection in
    // Memo1 alone.
    connect(client, &TDebugClient::outputLines, form, [this](const QString& lines) {
        QTextCursor end(form->Memo1->document());
        end.movePosition(QTextCursor::End);
        end.insertText(lines);
    });
    connect(client, &TDebugClient::stoppedAt, this, &TDebugCommands::stoppedAt);
    // The line mark and the panes describe a stop, so they are cleared as soon as the script runs
    // on.
    connect(client, &TDebugClient::resumed, this, [this] {
        form->SynMemo1->markerDeleteAll(CurrentLineMarker);
        Panes->clear();
        enableCommands();
    });
    connect(client, &TDebugClient::ended, this, &TDebugCommands::ended);
    if (!client->start(launch)) {
        ShowErrorDialog(QStringLiteral("Failed to execute \"%1\": %2").arg(IdeState.runtimePath, client->errorText()));
        delete client;
        return;
    }
    form->Commands->setRunning(true);
    Panes->show();
    enableCommands();
}

// The client is already marked as held here, so enableCommands() turns the stepping actions on.
// The current line is marked by showLine(), when the panes report the frame they show.
void TDebugCommands::stoppedAt(const QString& reason, const QString& text) {
    QString status = QStringLiteral("Stopped: ") + reason;
    if (!text.isEmpty()) status += QStringLiteral(": ") + text;
    form->StatusText->setText(status);
    Panes->refresh();
    enableCommands();
}

void TDebugCommands::showLine(const QString& path, int line) {
    QsciScintilla* editor = form->SynMemo1;
    editor->markerDeleteAll(CurrentLineMarker);
    if (path != canonicalScript() || line < 1) return;
    editor->markerAdd(line - 1, CurrentLineMarker);
    editor->ensureLineVisible(line - 1);
    editor->setCursorPosition(line - 1, 0);
}

void TDebugCommands::ended(const QString& output) {
    // Read before the client is let go below; it decides between the "Stopped." note and the jump
    // to an error.
    const bool stopped = client && client->stopRequested();
    IdeState.toolOutput = output;
    if (stopped) {
        QTextCursor end(form->Memo1->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("Stopped.\n"));
    }
    form->SynMemo1->markerDeleteAll(CurrentLineMarker);
    Panes->clear();
    Panes->hide();
    form->Commands->setRunning(false);
    form->EnableCommands();
    // This runs inside a signal of the client, so it must not be deleted until control is back in
    // the event loop.
    if (client) client->deleteLater();
    // With the client gone, Debugging() and Stopped() are false, and the call that follows
    // switches the run's actions off.
    client = nullptr;
    enableCommands();
    // As after a run: a last error line leads to its line.
    if (!stopped) {
        if (const auto position = FinalErrorPosition(output)) form->JumpToScriptPosition(*position);
    }
}

void TDebugCommands::hover(int position, int x, int y) {
    // A negative position means that the pointer is not over text. Values can be asked for only
    // while the script is held.
    if (!Stopped() || position < 0) return;
    QsciScintilla* editor = form->SynMemo1;
    const long start = editor->SendScintilla(QsciScintilla::SCI_WORDSTARTPOSITION, position, true);
    const long end = editor->SendScintilla(QsciScintilla::SCI_WORDENDPOSITION, position, true);
    if (end <= start) return;
    // The positions count bytes: from 10 to 15 gives 5 bytes. The editor also writes a terminating
    // zero, for which QByteArray keeps one byte beyond its size.
    QByteArray word(static_cast<int>(end - start), '\0');
    editor->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, start, end, word.data());
    const QString name = QString::fromUtf8(word);
    const QPoint at = editor->viewport()->mapToGlobal(QPoint(x, y));
    // The answer arrives later, so the tip uses the place and name captured now. A failed
    // evaluation shows nothing.
    client->request(QStringLiteral("evaluate"), {{QStringLiteral("expression"), name}, {QStringLiteral("context"), QStringLiteral("hover")}},
                    [editor, at, name](const QJsonObject& body, bool success) {
                        if (success) QToolTip::showText(at, name + QStringLiteral(" = ") + body.value(QStringLiteral("result")).toString(), editor);
                    });
}

bool TDebugCommands::eventFilter(QObject* watched, QEvent* event) {
    // The debug keys in the editor, as F5 and F7 are there (the actions'
    // shortcuts take them first whenever the window is active). F5 runs the
    // script, except during a debugging run: there it continues from a stop
    // and does nothing while the script runs.
    if (watched != form->SynMemo1 || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is ignored, so it does not make a plain key look modified.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    QAction* action = nullptr;
    if (modifiers == Qt::NoModifier) {
        switch (key->key()) {
        case Qt::Key_F5:
            // Returning false leaves F5 to the editor's other handling when no debugging run is
            // active.
            if (!Debugging()) return false;
            action = menuContinue;
            break;
        case Qt::Key_F6: action = menuDebug; break;
        case Qt::Key_F9: action = menuToggleBreakpoint; break;
        case Qt::Key_F10: action = menuStepOver; break;
        case Qt::Key_F11: action = menuStepInto; break;
        default: return false;
        }
    } else if (modifiers == Qt::ShiftModifier && key->key() == Qt::Key_F11) {
        action = menuStepOut;
    } else {
        return false;
    }
    // A debug key is consumed even when its action is disabled: F10 while the script runs does
    // nothing and does not reach the editor.
    if (action->isEnabled()) action->trigger();
    return true;
}
