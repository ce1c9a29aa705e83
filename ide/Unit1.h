#pragma once
// The main window `Form1`: the script editor, its file commands, search,
// the output pane, the status line, and the run and build commands.

#include <QMainWindow>
#include <optional>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "IdeState.h"
#include "RestartOnSave.h"

class QAction;
class QFileDialog;
class QFontDialog;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QSplitter;
class QStatusBar;
class QToolButton;
class QsciScintilla;
class TDebugCommands;
class TEditorCompletion;
class TEditorGutter;
class TReferenceWindow;
class TOutputLinks;
class TOutputLog;
struct TScriptPosition;
class TProgramRun;
class TProjectCommands;
class TVexoLexer;

// What the program was started with: its own path, its arguments and the
// directory it was started in (a relative file argument is taken from there).
struct TStartParams {
    QString exePath;
    QStringList arguments;
    QString startDir;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(const TStartParams& params);

    QFrame* Panel1;
    QToolButton* speedNew;
    QToolButton* speedOpen;
    QToolButton* speedSave;
    QToolButton* speedCompile;
    QToolButton* speedRunApp;
    QToolButton* speedStop;
    QToolButton* speedOptions;
    QToolButton* speedExit;
    QsciScintilla* SynMemo1;
    QPlainTextEdit* Memo1;
    TOutputLinks* OutputLinks;  // the pane's error lines as links
    TOutputLog* OutputLog;      // the pane's bounded, batched appending
    QSplitter* PaneSplitter;    // editor above, output pane below
    QStatusBar* StatusBar1;
    QLabel* StatusText;  // the status bar's one simple text
    TVexoLexer* SynVEXO;
    TEditorGutter* Gutter;
    TEditorCompletion* Completion;  // completion lists and call tips
    TReferenceWindow* Reference;    // Help -> Function reference
    QMenuBar* MainMenu1;
    QMenu* PopupMenu1;
    QFileDialog* OpenDialog1;
    QFileDialog* SaveDialog1;
    QFontDialog* FontDialog1;
    TProjectCommands* Commands;  // the enabling of the Project commands
    TDebugCommands* Debugging;   // Debug Script, stepping, breakpoints, the debug panes

    QAction* menuNew;
    QAction* menuLoad;
    QAction* menuFastSave;
    QAction* menuSave;
    QAction* menuExamples;  // a copy of an example game
    QAction* menuQuit;
    QMenu* menuEdit;
    QAction* menuCut;
    QAction* menuCopy;
    QAction* menuPaste;
    QAction* menuUndo;
    QAction* menuRedo;
    QAction* menuSearch;
    QAction* menuFindNext;
    QAction* menuComplete;  // Ctrl+Space: the completion list
    QAction* menuCompile;
    QAction* menuRunApp;
    QAction* menuStop;
    QAction* menuShare;
    QAction* menuRecordGif;  // the run filmed into SCRIPT.gif
    QAction* menuRestartOnSave;  // a save restarts the running game where it was
    QAction* menuOptions;
    QAction* menuFont;
    QAction* menuColor;
    QAction* menuReference;
    QAction* menuAbout;
    QAction* popCut;
    QAction* popCopy;
    QAction* popPaste;
    QAction* popUndo;
    QAction* popSearch;

    // Operations used by the dialogs and the tests.
    void UpdateStatusLine();
    void EnableCommands();
    void NewScript();
    void OpenScript();
    void SaveScript();
    void SaveScriptAs();
    void FindInScript();
    // Searches again for lastSearch from the caret, without asking.
    void FindNextInScript();
    void RunScript();
    void BuildExecutable();
    // Project > Share...: the portable folder and its tarball beside the script.
    void ShareGame();
    // File -> Examples; the welcome of a start with no script.
    void OpenExample();
    void ShowWelcome();
    // Project -> Record GIF: RunScript filmed into SCRIPT.gif beside the script.
    void RecordGif();
    // Ends the running program: a close request first, a kill a second later.
    void StopProgram();
    bool ProgramRunning() const;
    // Opens the script a position names, if it is not the open one, moves the
    // caret to the start of its line and marks the line.
    void JumpToScriptPosition(const TScriptPosition& position);
    // The reference window, on the entry of name when it is not empty.
    void ShowReference(const QString& name);
    QString StatusLineText() const;

    // The colour dialog's "Done": the IDE state's colours onto the editor.
    void ApplyStateColors();

    void FormCreate();
    void FormCloseQuery(bool& canClose);

public slots:
    void menuNewClick();
    void speedNewClick();
    void menuLoadClick();
    void speedOpenClick();
    void menuFastSaveClick();
    void speedSaveClick();
    void menuSaveClick();
    void menuQuitClick();
    void speedExitClick();
    void menuCutClick();
    void popCutClick();
    void menuCopyClick();
    void popCopyClick();
    void menuPasteClick();
    void popPasteClick();
    void menuUndoClick();
    void popUndoClick();
    void menuSearchClick();
    void popSearchClick();
    void menuFontClick();
    void menuOptionsClick();
    void speedOptionsClick();
    void menuColorClick();
    void menuAboutClick();
    void menuReferenceClick();
    void menuRunAppClick();
    void speedRunAppClick();
    void menuCompileClick();
    void speedCompileClick();
    void menuStopClick();
    void menuShareClick();
    void speedStopClick();
    void menuRedoClick();
    void menuFindNextClick();
    void menuEditClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class TAnswer { Keep, Discard, Cancel };

    void buildToolbar();
    void buildEditor();
    void buildMenus();
    void buildDialogs();
    void SynMemo1KeyDown(int key);
    void SynMemo1MouseDown();
    void UpdateStatusLineSoon();
    TAnswer AskAboutChanges();
    bool MayReplaceText();
    bool OpenScriptFile(const QString& path);
    bool LoadScriptFile(const QString& path, QString& error);
    bool WriteScriptFile(const QString& path, QString& error);
    void StartupLoad(const QString& path);
    bool ChangeWorkDirToScript();
    void AppendToolOutput();
    void AppendToPane(const QString& text);
    bool SaveBeforeTool();
    void ProgramFinished(const QString& output);
    bool AskStopProgram();
    QString CollectToolOutput(const QString& commandLine, bool& started);
    // The files the script names, as the user left them in the dialog
    // (none asked when it names none); no value when the user cancelled.
    std::optional<QStringList> AskFilesToStore();
    static QString QuotedFiles(const QStringList& files);

    TStartParams startParams;
    bool latin1File = false;  // the loaded script was no valid UTF-8
    QPointer<TProgramRun> program;  // the script run, while it runs
    QString filmFile;  // where the run films, while RecordGif's run runs
    void ReportFilm();
    // Starts the runtime on the script; resume: where the last run was.
    void StartRun(bool resume);
    TRunRecordings runRecordings;
    bool restartWhenStopped = false;  // a save stopped the run to restart it
    std::optional<QPoint> restartPlace;  // where its window stood then
};

extern TForm1* Form1;
