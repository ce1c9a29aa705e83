/*
 * Builds the IDE's main window and carries out its file, search, reference and status line
 * commands. The constructor builds the widgets and then FormCreate fills IdeState, finds the tools
 * and loads the first script. Menu entries, speed buttons and keys end in the same few methods,
 * which read and change IdeState.currentFile, IdeState.workDir and the editor's modified flag.
 * That flag decides whether the user is asked before text is replaced or the window closes, so it
 * is cleared only when the text is saved, loaded, emptied or given up.
 */
#include "Unit1.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "DebugCommands.h"
#include "EditorColors.h"
#include "EditorCompletion.h"
#include "EditorGutter.h"
#include "EditorKeys.h"
#include "FileDialogs.h"
#include "FunctionReference.h"
#include "IdeSettings.h"
#include "KeyboardNavigation.h"
#include "Messages.h"
#include "OutputLog.h"
#include "OutputPane.h"
#include "ProgramRun.h"
#include "ProgramWindow.h"
#include "ProjectCommands.h"
#include "ReferenceWindow.h"
#include "ScriptEncoding.h"
#include "ToolDiscovery.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "VexoLexer.h"
#include "WindowScale.h"
#include "WorkingDirectory.h"

TForm1* Form1 = nullptr;

namespace {

// The question's texts, translatable.
QString swarning() { return QCoreApplication::translate("Unit1", "Warning!"); }
// The texts are functions, not constants, so each is looked up when the question is asked and a
// translator installed at start-up takes effect.
QString sdatamodified() {
    return QCoreApplication::translate("Unit1", "The file has been changed.\nWhat do you want to do?");
}
QString skeep() { return QCoreApplication::translate("Unit1", "Keep changes"); }
QString sdiscard() { return QCoreApplication::translate("Unit1", "Discard changes"); }

// Uses Courier New when it is installed and the system's fixed-width font otherwise.
QFont DesignEditorFont() {
    QFont font = QFontDatabase::families().contains(QStringLiteral("Courier New"))
        ? QFont(QStringLiteral("Courier New"))
        : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // QScintilla sizes its styles in points: 15 pixels at the screen's resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At 96 dots per inch 15 pixels become 15 * 72 / 96 = 11.25 points, at 120 they become 9.
    // Without a screen 96 is assumed.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF(15.0 * 72.0 / dpi);
    font.setFixedPitch(true);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The icon name is the bare file name in the resources: "new" loads ":/icons/new.png". The parent
// owns the button.
QToolButton* makeSpeedButton(QWidget* parent, const char* name, const char* icon, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(30, 30);
    button->setIconSize(QSize(16, 16));
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(icon))));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

// icon may be null for an entry without a picture, as "Complete word" has. The object name is what
// findChild looks for.
QAction* makeAction(QObject* parent, const char* name, const QString& text, const char* icon) {
    auto* action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    if (icon) action->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(icon))));
    return action;
}

}  // namespace

// The order of the steps matters. The central widget must be set before the toolbar and editor are
// built, because both take it as parent. The menus come after the toolbar, because the command
// groups hold its buttons, and FormCreate comes last, because it uses the lexer, the output pane,
// the menu entries and the commands.
TForm1::TForm1(const TStartParams& params) : QMainWindow(nullptr), startParams(params) {
    ResetIdeState();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("VEXO-IDE"));
    move(599, 225);
    resize(809, 622);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    buildToolbar();
    buildEditor();
    Memo1 = new QPlainTextEdit(central);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    OutputLinks = new TOutputLinks(Memo1);
    OutputLog = new TOutputLog(Memo1);
    // A position chosen in the output pane opens its script if needed and puts the caret on the
    // line.
    connect(OutputLinks, &TOutputLinks::positionChosen, this, &TForm1::JumpToScriptPosition);
    // The pane starts 90 pixels high; the user may drag its top edge.
    PaneSplitter = new QSplitter(Qt::Vertical, central);
    PaneSplitter->setObjectName(QStringLiteral("PaneSplitter"));
    // Neither the editor nor the output pane can be dragged down to nothing.
    PaneSplitter->setChildrenCollapsible(false);
    PaneSplitter->addWidget(SynMemo1);
    PaneSplitter->addWidget(Memo1);
    // Extra height goes to the editor when the window grows; the output pane keeps its size.
    PaneSplitter->setStretchFactor(0, 1);
    PaneSplitter->setStretchFactor(1, 0);
    // The window's 622 pixels less 32 for the toolbar and 90 for the pane leave 500 for the
    // editor; the splitter adjusts the two to the space it really gets.
    PaneSplitter->setSizes({622 - 32 - 90, 90});
    layout->addWidget(Panel1);
    layout->addWidget(PaneSplitter, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    StatusBar1->setSizeGripEnabled(false);
    StatusText = new QLabel(StatusBar1);
    StatusText->setObjectName(QStringLiteral("StatusText"));
    StatusBar1->addWidget(StatusText, 1);
    setStatusBar(StatusBar1);

    buildMenus();
    buildDialogs();
    EnableAltMenuFocus(MainMenu1);
    InstallPaneSwitch(this, SynMemo1, Memo1);
    // The menu is found by its object name, so renaming "menuProject" in buildMenus would hand a
    // null pointer over here.
    Debugging = new TDebugCommands(this, MainMenu1->findChild<QMenu*>(QStringLiteral("menuProject")));
    // The toolbar panel takes the first focus, not the editor. This works only because
    // buildToolbar gives the panel a focus policy; a plain frame takes no focus.
    Panel1->setFocus();

    // Set before FormCreate runs, so code called from there can already reach the window through
    // the global pointer.
    Form1 = this;
    FormCreate();
}

void TForm1::buildToolbar() {
    Panel1 = new QFrame(centralWidget());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(32);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    speedNew = makeSpeedButton(Panel1, "speedNew", "new", QStringLiteral("New File"));
    speedOpen = makeSpeedButton(Panel1, "speedOpen", "open", QStringLiteral("Open File"));
    speedSave = makeSpeedButton(Panel1, "speedSave", "save", QStringLiteral("Save File"));
    speedCompile = makeSpeedButton(Panel1, "speedCompile", "compile", QStringLiteral("Make Executable"));
    speedRunApp = makeSpeedButton(Panel1, "speedRunApp", "run", QStringLiteral("Execute Script"));
    speedStop = makeSpeedButton(Panel1, "speedStop", "stop", QStringLiteral("Stop"));
    speedOptions = makeSpeedButton(Panel1, "speedOptions", "options", QStringLiteral("Options"));
    speedExit = makeSpeedButton(Panel1, "speedExit", "quit", QStringLiteral("Quit"));
    for (QToolButton* b : {speedNew, speedOpen, speedSave, speedCompile, speedRunApp, speedStop, speedOptions,
                           speedExit}) {
        row->addWidget(b);
    }
    row->addStretch(1);
    connect(speedNew, &QToolButton::clicked, this, &TForm1::speedNewClick);
    connect(speedOpen, &QToolButton::clicked, this, &TForm1::speedOpenClick);
    connect(speedSave, &QToolButton::clicked, this, &TForm1::speedSaveClick);
    connect(speedCompile, &QToolButton::clicked, this, &TForm1::speedCompileClick);
    connect(speedRunApp, &QToolButton::clicked, this, &TForm1::speedRunAppClick);
    connect(speedStop, &QToolButton::clicked, this, &TForm1::speedStopClick);
    connect(speedOptions, &QToolButton::clicked, this, &TForm1::speedOptionsClick);
    connect(speedExit, &QToolButton::clicked, this, &TForm1::speedExitClick);
}

void TForm1::buildEditor() {
    SynMemo1 = new QsciScintilla(centralWidget());
    SynMemo1->setObjectName(QStringLiteral("SynMemo1"));
    SynMemo1->setUtf8(true);
    // Enter inserts a single LF, in line with the line ends EncodeScript writes.
    SynMemo1->setEolMode(QsciScintilla::EolUnix);
    SynMemo1->viewport()->setCursor(Qt::IBeamCursor);
    SynMemo1->SendScintilla(QsciScintilla::SCI_SETHSCROLLBAR, 1);
    // The scroll width starts at 1 and grows with the widest line shown, so the horizontal bar
    // offers no empty space beside short lines.
    SynMemo1->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTHTRACKING, 1);
    SynMemo1->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTH, 1);
    SynMemo1->SendScintilla(QsciScintilla::SCI_SETFONTQUALITY, QsciScintilla::SC_EFF_QUALITY_NON_ANTIALIASED);

    SynVEXO = new TVexoLexer(SynMemo1);
    SynVEXO->setObjectName(QStringLiteral("SynVEXO"));
    const QFont font = DesignEditorFont();
    SynVEXO->setDefaultFont(font);
    // Style -1 means every style of the lexer, so keywords, comments and plain text share one
    // font. menuFontClick makes the same two calls.
    SynVEXO->setFont(font, -1);
    SynMemo1->setLexer(SynVEXO);
    SynMemo1->setFont(font);

    Gutter = new TEditorGutter(SynMemo1);
    Gutter->setObjectName(QStringLiteral("Gutter"));
    Completion = new TEditorCompletion(SynMemo1, SynVEXO, IdeFunctionReference());

    // With this policy the editor asks for a menu through a signal instead of showing its own.
    // PopupMenu1 is built later, in buildMenus; the lambda reads the member only when the signal
    // comes.
    SynMemo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SynMemo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(SynMemo1->mapToGlobal(pos)); });
    // Both filters are needed: eventFilter expects key presses from the editor itself and mouse
    // presses from its viewport.
    SynMemo1->installEventFilter(this);
    SynMemo1->viewport()->installEventFilter(this);
}

void TForm1::buildMenus() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);

    QMenu* file = MainMenu1->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    menuNew = makeAction(this, "menuNew", QStringLiteral("New"), "new");
    menuNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    menuLoad = makeAction(this, "menuLoad", QStringLiteral("Open"), "open");
    menuLoad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menuFastSave = makeAction(this, "menuFastSave", QStringLiteral("Save"), "save");
    menuFastSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menuSave = makeAction(this, "menuSave", QStringLiteral("Save as ..."), "saveas");
    menuQuit = makeAction(this, "menuQuit", QStringLiteral("Quit"), "quit");
    menuExamples = makeAction(this, "menuExamples", QStringLiteral("Examples ..."), "open");
    connect(menuExamples, &QAction::triggered, this, &TForm1::OpenExample);
    file->addActions({menuNew, menuLoad, menuExamples, menuFastSave, menuSave, menuQuit});

    menuEdit = MainMenu1->addMenu(QStringLiteral("&Edit"));
    menuEdit->setObjectName(QStringLiteral("menuEdit"));
    menuCut = makeAction(this, "menuCut", QStringLiteral("Cut"), "cut");
    menuCut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    menuCopy = makeAction(this, "menuCopy", QStringLiteral("Copy"), "copy");
    menuCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    menuPaste = makeAction(this, "menuPaste", QStringLiteral("Paste"), "paste");
    menuPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    menuUndo = makeAction(this, "menuUndo", QStringLiteral("Undo"), "undo");
    menuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    menuRedo = makeAction(this, "menuRedo", QStringLiteral("Redo"), "redo");
    menuRedo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    menuSearch = makeAction(this, "menuSearch", QStringLiteral("Search"), "search");
    menuSearch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    menuFindNext = makeAction(this, "menuFindNext", QStringLiteral("Find next"), "search");
    menuFindNext->setShortcut(QKeySequence(Qt::Key_F3));
    menuEdit->addActions({menuCut, menuCopy, menuPaste, menuUndo, menuRedo, menuSearch, menuFindNext});
    menuComplete = makeAction(this, "menuComplete", QStringLiteral("Complete word"), nullptr);
    menuComplete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space));
    menuEdit->addAction(menuComplete);
    connect(menuComplete, &QAction::triggered, this, [this] { Completion->completeNow(); });

    QMenu* project = MainMenu1->addMenu(QStringLiteral("&Project"));
    project->setObjectName(QStringLiteral("menuProject"));
    // F7 here and F5 in the next entry are only part of the text; no shortcut is set on these
    // actions here. SynMemo1KeyDown answers the two keys while the editor has the focus.
    menuCompile = makeAction(this, "menuCompile", QStringLiteral("Make Executable   F7"), "compile");
    menuRunApp = makeAction(this, "menuRunApp", QStringLiteral("Execute Script       F5"), "run");
    menuStop = makeAction(this, "menuStop", QStringLiteral("Stop"), "stop");
    menuStop->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    menuShare = makeAction(this, "menuShare", QStringLiteral("Share..."), "compile");
    project->addActions({menuCompile, menuRunApp, menuStop});
    // The entry is appended at the moment of the call, so this line's place puts it between "Stop"
    // and "Share...".
    menuRestartOnSave = AddRestartOnSaveMenu(project, this);
    project->addAction(menuShare);
    menuRecordGif = makeAction(this, "menuRecordGif", QStringLiteral("Record GIF"), "run");
    connect(menuRecordGif, &QAction::triggered, this, &TForm1::RecordGif);
    project->addAction(menuRecordGif);
    // The three groups hold the ways to run, to build and to stop. The button pointers are copied
    // into the lists here, so buildToolbar must have run. A new button or entry for one of these
    // commands belongs in its group too, or it will not be enabled and disabled with the others.
    Commands = new TProjectCommands(this, {speedRunApp, menuRunApp, menuRecordGif}, {speedCompile, menuCompile, menuShare},
                                    {speedStop, menuStop});

    QMenu* options = MainMenu1->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("menuOptionsGroup"));
    menuOptions = makeAction(this, "menuOptions", QStringLiteral("VEXO paths"), "options");
    menuFont = makeAction(this, "menuFont", QStringLiteral("IDE font"), "font");
    menuColor = makeAction(this, "menuColor", QStringLiteral("Color options"), "color");
    options->addActions({menuOptions, menuFont, menuColor});
    AddWindowScaleMenu(options, this);

    QMenu* help = MainMenu1->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    menuReference = makeAction(this, "menuReference", QStringLiteral("Function reference"), "reference");
    menuReference->setShortcut(QKeySequence(Qt::Key_F1));
    menuAbout = makeAction(this, "menuAbout", QStringLiteral("About"), "about");
    help->addActions({menuReference, menuAbout});

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    popCut = makeAction(this, "popCut", QStringLiteral("Cut"), "cut");
    popCopy = makeAction(this, "popCopy", QStringLiteral("Copy"), "copy");
    popPaste = makeAction(this, "popPaste", QStringLiteral("Paste"), "paste");
    popUndo = makeAction(this, "popUndo", QStringLiteral("Undo"), "undo");
    popSearch = makeAction(this, "popSearch", QStringLiteral("Search"), "search");
    PopupMenu1->addActions({popCut, popCopy, popPaste, popUndo, popSearch});

    // Pairs each action with its handler, so one loop makes the connections. An action missing
    // from this table does nothing when chosen unless it is connected on its own, as menuExamples,
    // menuComplete and menuRecordGif are.
    const std::pair<QAction*, void (TForm1::*)()> handlers[] = {
        {menuNew, &TForm1::menuNewClick},       {menuLoad, &TForm1::menuLoadClick},
        {menuFastSave, &TForm1::menuFastSaveClick}, {menuSave, &TForm1::menuSaveClick},
        {menuQuit, &TForm1::menuQuitClick},     {menuCut, &TForm1::menuCutClick},
        {menuCopy, &TForm1::menuCopyClick},     {menuPaste, &TForm1::menuPasteClick},
        {menuUndo, &TForm1::menuUndoClick},     {menuSearch, &TForm1::menuSearchClick},
        {menuCompile, &TForm1::menuCompileClick}, {menuRunApp, &TForm1::menuRunAppClick},
        {menuStop, &TForm1::menuStopClick},     {menuShare, &TForm1::menuShareClick},     {menuRedo, &TForm1::menuRedoClick},
        {menuFindNext, &TForm1::menuFindNextClick},
        {menuOptions, &TForm1::menuOptionsClick}, {menuFont, &TForm1::menuFontClick},
        {menuColor, &TForm1::menuColorClick},   {menuAbout, &TForm1::menuAboutClick},
        {menuReference, &TForm1::menuReferenceClick},
        {popCut, &TForm1::popCutClick},         {popCopy, &TForm1::popCopyClick},
        {popPaste, &TForm1::popPasteClick},     {popUndo, &TForm1::popUndoClick},
        {popSearch, &TForm1::popSearchClick},
    };
    for (const auto& [action, handler] : handlers) connect(action, &QAction::triggered, this, handler);
    connect(menuEdit, &QMenu::aboutToShow, this, &TForm1::menuEditClick);
}

void TForm1::buildDialogs() {
    OpenDialog1 = MakeFileDialog(this, "OpenDialog1", QStringLiteral("Open file"));
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setNameFilters({QStringLiteral("lua file (*.lua)"), QStringLiteral("any file (*.*)")});

    SaveDialog1 = MakeFileDialog(this, "SaveDialog1", QStringLiteral("Save as ..."));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    // SaveScriptAs asks about replacing a file itself; without this option the user would be asked
    // twice.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    // A name typed without a suffix gets one: "game" comes back as "game.lua", so the check for an
    // existing file sees the final name.
    SaveDialog1->setDefaultSuffix(QStringLiteral("lua"));
    SaveDialog1->setNameFilters({QStringLiteral("vexo script (*.lua)")});

    FontDialog1 = new QFontDialog(this);
    FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
    Reference = new TReferenceWindow(this);
}

// ---- Colours ----

void TForm1::ApplyStateColors() { ShowStateColors(SynMemo1, SynVEXO, IdeState); }

// ---- Start-up and closing ----

void TForm1::FormCreate() {
    // The colours are set in the state first, because ApplyStateColors reads them from there.
    SetDesignColors(IdeState);
    ApplyStateColors();

    // The tools count as missing until DiscoverTools finds them further down.
    IdeState.runtimeFound = IdeState.fusetoolFound = IdeState.binderFound = false;
    IdeState.fusetoolPath.clear();
    IdeState.runtimePath.clear();
    IdeState.currentFile.clear();

    UpdateStatusLine();

    // The trailing slash is part of the value: DiscoverTools expects it, and the message about the
    // keyword file joins the name straight to it.
    IdeState.workDir = QFileInfo(startParams.exePath).absolutePath() + QLatin1Char('/');
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) home = QDir::homePath();
    // The home folder gets a trailing slash as well, so "/home/me" becomes "/home/me/".
    if (!home.endsWith(QLatin1Char('/'))) home += QLatin1Char('/');
    IdeState.homeDir = home;
    // The keyword file is opened by its bare name below, so the current directory has to be the
    // IDE's folder by then.
    ChangeCurrentDir(IdeState.workDir);

    Memo1->clear();

    if (QFileInfo::exists(KeywordFileName)) {
        // A file that exists but cannot be read is only reported; the lexer keeps the keywords it
        // has and start-up goes on.
        if (const auto words = ReadKeywordFile(KeywordFileName)) {
            SynVEXO->setKeywords(*words);
        } else {
            ShowMessage(QStringLiteral("Error reading file: ") + IdeState.workDir + KeywordFileName);
        }
    } else {
        ShowMessage(QStringLiteral("Keywords.txt not found!"));
    }

    DiscoverTools(IdeState.workDir, IdeState);

    // The three settings read below all come from this folder, so it must be known first.
    IdeState.configDir = ConfigDirFor(startParams.exePath, IdeState.homeDir);
    if (ReadRememberedFile(IdeState.configDir, IdeState.currentFile) == TReadResult::Failed) {
        ShowMessage(QStringLiteral("Error reading config file"));
    }
    IdeState.windowScale = ReadWindowScale(IdeState.configDir);
    IdeState.restartOnSave = ReadRestartOnSave(IdeState.configDir);
    // The state is set one line earlier, so the toggle handler finds nothing changed and does not
    // write the file back.
    menuRestartOnSave->setChecked(IdeState.restartOnSave);

    if (!IdeState.currentFile.isEmpty()) StartupLoad(IdeState.currentFile);
    // A script named on the command line is loaded after the remembered one and so takes its
    // place. A relative name is resolved against the folder the IDE was started from, because the
    // current directory was changed above.
    if (!startParams.arguments.isEmpty()) {
        StartupLoad(QDir(startParams.startDir).absoluteFilePath(startParams.arguments.first()));
    }

    // The rule is applied to the whole state, so this waits until the tools and the current file
    // are settled.
    EnableCommands();
    if (IdeState.currentFile.isEmpty() && startParams.arguments.isEmpty()) ShowWelcome();
}

// Loads without a question, since no edits can exist yet. On failure currentFile ends up empty, so
// a later save asks for a name instead of writing to a path that could not be read.
void TForm1::StartupLoad(const QString& path) {
    IdeState.currentFile = path;
    QString error;
    if (!LoadScriptFile(path, error)) {
        ShowMessage(QStringLiteral("Error reading file: ") + path);
        IdeState.currentFile.clear();
    }
}

// The running program comes first and unsaved text second. Refusing to stop the program ends the
// attempt before the text is asked about; otherwise the program has ended by the time the second
// question appears.
void TForm1::closeEvent(QCloseEvent* event) {
    if (ProgramRunning()) {
        if (!AskStopProgram()) {
            event->ignore();
            return;
        }
        program->stopAndWait();
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose) event->accept(); else event->ignore();
}

void TForm1::FormCloseQuery(bool& canClose) {
    // This first value also serves as the answer for Cancel: modified text gives false, and the
    // Cancel case leaves it alone.
    canClose = !SynMemo1->isModified();
    if (SynMemo1->isModified()) {
        switch (AskAboutChanges()) {
            case TAnswer::Keep:
                SaveScriptAs();
                // Closing without the save having happened would lose the edits.
                canClose = !SynMemo1->isModified();
                break;
            case TAnswer::Discard:
                canClose = true;
                break;
            case TAnswer::Cancel:
                break;
        }
    }
    // The current script is remembered on each call, even if the user chose Cancel. A failed write
    // is reported but does not keep the window open.
    if (!IdeState.currentFile.isEmpty() &&
        !WriteRememberedFile(IdeState.configDir, IdeState.currentFile)) {
        ShowMessage(QStringLiteral("Error saving config file"));
    }
}

// Enter means Keep and Escape means Cancel. Anything that is neither Keep nor Discard counts as
// Cancel, so dismissing the box never throws edits away.
TForm1::TAnswer TForm1::AskAboutChanges() {
    QMessageBox box(QMessageBox::Warning, swarning(), sdatamodified(), QMessageBox::NoButton, this);
    QPushButton* keep = box.addButton(skeep(), QMessageBox::YesRole);
    QPushButton* discard = box.addButton(sdiscard(), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(keep);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == keep) return TAnswer::Keep;
    if (box.clickedButton() == discard) return TAnswer::Discard;
    return TAnswer::Cancel;
}

// ---- Files ----

bool TForm1::LoadScriptFile(const QString& path, QString& error) {
    // The editor is not touched until the whole file has been read, so a failed load leaves the
    // text as it was. error is filled only when the result is false.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Unable to open file \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got and gives no sign of failure, so a read that broke off
    // shows only here.
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("Unable to read file \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    // A script that is no valid UTF-8 is taken as Latin-1 and saved so again,
    // so its bytes survive a round trip through the editor.
    const TDecodedScript script = DecodeScript(bytes);
    // Kept for WriteScriptFile, which passes it to EncodeScript on the next save.
    latin1File = script.latin1;
    SynMemo1->setText(script.text);
    // Without this, Undo after opening a script would bring back the text that was in the editor
    // before it.
    SynMemo1->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    SynMemo1->setModified(false);
    Gutter->clearChangeMarks();
    return true;
}

// Only writes; the modified flag and the gutter's marks are left to the callers, which update them
// after a true result.
bool TForm1::WriteScriptFile(const QString& path, QString& error) {
    const QByteArray bytes = EncodeScript(SynMemo1->text(), latin1File);
    QSaveFile file(path);
    file.setDirectWriteFallback(true);  // also a writable file in a folder that takes no new files
    // commit() is reached only when every byte was accepted. Until then the data sits in a
    // temporary file and the old script stays whole, except where the direct write fallback is in
    // use.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("Unable to write file \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Takes the folder from currentFile, so that must be set before the call. Relative names then
// resolve beside the script.
bool TForm1::ChangeWorkDirToScript() {
    IdeState.workDir = DirectoryPart(IdeState.currentFile);
    return ChangeCurrentDir(IdeState.workDir);
}

void TForm1::NewScript() {
    // Only Discard clears the flag, and the cleared flag is what lets the block below empty the
    // editor. After Keep or Cancel the text stays where it is.
    if (SynMemo1->isModified() && AskAboutChanges() == TAnswer::Discard) SynMemo1->setModified(false);
    if (!SynMemo1->isModified()) {
        SynMemo1->clear();
        // clear() is an edit like any other and sets the flag again, so it has to be reset
        // afterwards.
        SynMemo1->setModified(false);
        // A new script starts as UTF-8, whatever the last file was read as.
        latin1File = false;
        Gutter->clearChangeMarks();
        Memo1->clear();
        IdeState.currentFile.clear();
        Commands->disableAll();
    }
    UpdateStatusLine();
}

// True means the text in the editor may be overwritten. Unlike NewScript, Keep saves here. The
// save may open the "Save as" dialog and be cancelled, or fail, so the modified flag is asked
// again instead of taking the save for granted.
bool TForm1::MayReplaceText() {
    if (!SynMemo1->isModified()) return true;
    switch (AskAboutChanges()) {
        case TAnswer::Keep:
            SaveScript();
            return !SynMemo1->isModified();  // not saved: keep the text
        case TAnswer::Discard:
            return true;
        case TAnswer::Cancel:
            break;
    }
    return false;
}

void TForm1::OpenScript() {
    // The question comes before the file dialog, so nobody picks a file only to be stopped
    // afterwards.
    if (!MayReplaceText()) return;
    OpenDialog1->setDirectory(IdeState.homeDir);
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty()) return;
    OpenScriptFile(OpenDialog1->selectedFiles().first());
}

// Replaces the text without asking; callers go through MayReplaceText first. A false result means
// the script could not be loaded or its folder could not be entered.
bool TForm1::OpenScriptFile(const QString& path) {
    IdeState.currentFile = path;
    QString error;
    if (!LoadScriptFile(IdeState.currentFile, error)) {
        ShowErrorDialog(error);
        return false;
    }
    UpdateStatusLine();
    if (!ChangeWorkDirToScript()) return false;
    EnableCommands();
    return true;
}

void TForm1::JumpToScriptPosition(const TScriptPosition& position) {
    const QString file = ResolvePositionFile(position.file, DirectoryPart(IdeState.currentFile));
    // Comparing QFileInfo objects instead of strings lets two spellings of one path, such as
    // "a.lua" and "./a.lua", count as the same file, so it is not loaded again.
    if (QFileInfo(file) != QFileInfo(IdeState.currentFile)) {
        // The order of the tests matters: a file that does not exist ends the jump before the user
        // is asked about unsaved changes.
        if (!QFileInfo(file).isFile() || !MayReplaceText() || !OpenScriptFile(file)) return;
    }
    // Positions count from 1, the editor from 0, and the result is kept inside the text. In a
    // script of 40 lines, 12 becomes 11, 500 becomes 39 and 0 stays 0.
    const int line = std::max(0, std::min(position.line, SynMemo1->lines()) - 1);
    SynMemo1->setCursorPosition(line, 0);
    SynMemo1->ensureLineVisible(line);
    Gutter->markError(line);
    SynMemo1->setFocus();
    UpdateStatusLine();
}

void TForm1::SaveScriptAs() {
    SaveDialog1->setDirectory(IdeState.homeDir);
    SaveDialog1->selectFile(IdeState.currentFile);
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) return;
    const QString chosen = SaveDialog1->selectedFiles().first();
    // Refusing to replace the file ends the save with nothing changed; the dialog does not open
    // again.
    if (QFileInfo::exists(chosen) && !AskReplaceFile(this)) return;
    IdeState.currentFile = chosen;
    Debugging->TextRenamed();
    QString error;
    if (!WriteScriptFile(chosen, error)) {
        ShowErrorDialog(error);
        return;
    }
    if (!ChangeWorkDirToScript()) return;
    UpdateStatusLine();
    // The flag is cleared only after a successful write. FormCloseQuery and MayReplaceText read it
    // to learn whether the save took place.
    SynMemo1->setModified(false);
    Gutter->markSaved();
    Commands->disableRun();
    EnableCommands();
}

// A script without a name goes to SaveScriptAs, which does its own writing and marking. The
// restart below belongs only to saving under the existing name.
void TForm1::SaveScript() {
    if (IdeState.currentFile.isEmpty()) {
        SaveScriptAs();
        return;
    }
    QString error;
    if (!WriteScriptFile(IdeState.currentFile, error)) {
        ShowErrorDialog(error);
        return;
    }
    SynMemo1->setModified(false);
    Gutter->markSaved();
    // The running game comes back where it was, with the saved code.
    if (IdeState.restartOnSave && ProgramRunning() && filmFile.isEmpty()) {
        // The wish to restart and the window's place are both noted before StopProgram. The place
        // is looked up by process id, so the program must still be running at that moment.
        restartWhenStopped = true;
        restartPlace = ProgramWindowPlace(program->processId());
        StopProgram();
    }
}

// ---- Commands ----

void TForm1::EnableCommands() { Commands->applyRule(IdeState); }

QString TForm1::StatusLineText() const { return StatusText->text(); }

// The line comes from the editor's cursor position, the column from Scintilla. Both count from 0
// and are shown from 1, so the start of the text reads "Line: 1 Column: 1".
void TForm1::UpdateStatusLine() {
    int line = 0;
    int index = 0;
    SynMemo1->getCursorPosition(&line, &index);
    // The caret column as the editor shows it: a tab reaches the next tab stop.
    const long column = SynMemo1->SendScintilla(
        QsciScintilla::SCI_GETCOLUMN, SynMemo1->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
    // The file name goes in last on purpose: if it went in earlier, a "%2" inside a path would be
    // taken for a placeholder by the next arg().
    StatusText->setText(QStringLiteral("Line: %1 Column: %2 File: %3")
                            .arg(line + 1)
                            .arg(column + 1)
                            .arg(IdeState.currentFile));
}

void TForm1::FindInScript() {
    // The selected text is offered only while there is no earlier search; after that the last
    // search is offered again.
    if (IdeState.lastSearch.isEmpty()) IdeState.lastSearch = SynMemo1->selectedText();
    bool ok = false;
    const QString answer = QInputDialog::getText(this, QStringLiteral("Search"),
                                                 QStringLiteral("Enter string to search"),
                                                 QLineEdit::Normal, IdeState.lastSearch, &ok);
    // An empty answer accepted with OK empties lastSearch, and FindNextInScript then returns at
    // once.
    if (ok) IdeState.lastSearch = answer;
    FindNextInScript();
}

void TForm1::FindNextInScript() {
    if (IdeState.lastSearch.isEmpty()) return;
    // The arguments mean plain text, ignoring case, parts of words too, no wrap at the end, and
    // forward from the caret. A match leaves the caret at its end, so the next call finds the one
    // after it.
    SynMemo1->findFirst(IdeState.lastSearch, false, false, false, false, true, -1, -1, true);
}

// Runs before the editor has handled the key, so the first update still shows the old caret
// position and the queued one corrects it.
void TForm1::SynMemo1KeyDown(int key) {
    UpdateStatusLine();
    UpdateStatusLineSoon();
    if (key == Qt::Key_F5) RunScript();
    else if (key == Qt::Key_F7) BuildExecutable();
}

void TForm1::SynMemo1MouseDown() {
    UpdateStatusLine();
    UpdateStatusLineSoon();
}

// Once the editor has acted on the key or click, so the line shown is the caret's now.
void TForm1::UpdateStatusLineSoon() {
    QMetaObject::invokeMethod(this, &TForm1::UpdateStatusLine, Qt::QueuedConnection);
}

// Returning true swallows the event and the editor never sees it.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SynMemo1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is masked out, so it makes no difference. Control with Shift or Alt
        // added does not match and goes on as an ordinary key.
        if (key->key() == Qt::Key_Space && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            Completion->completeNow();
            return true;
        }
        SynMemo1KeyDown(key->key());
        // SynMemo1KeyDown has run by now, so F5 and F7 act whatever HandleEditorKey decides. Its
        // result says whether the key still goes to the editor.
        return HandleEditorKey(SynMemo1, Gutter, key);
    }
    // The click is only noted here; the event goes on, so the editor still moves the caret.
    if (watched == SynMemo1->viewport() && event->type() == QEvent::MouseButtonPress) {
        SynMemo1MouseDown();
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Handlers ----

void TForm1::menuNewClick() { NewScript(); }
// Menu entry, popup entry and speed button have handlers of their own that call the same method. A
// change to what a command does belongs in that method, or the ways to reach it will differ.
void TForm1::speedNewClick() { NewScript(); }
void TForm1::menuLoadClick() { OpenScript(); }
void TForm1::speedOpenClick() { OpenScript(); }
void TForm1::menuFastSaveClick() { SaveScript(); }
void TForm1::speedSaveClick() { SaveScript(); }
void TForm1::menuSaveClick() { SaveScriptAs(); }
// close() leads to closeEvent, so quitting from the menu or the toolbar asks the same questions as
// closing the window.
void TForm1::menuQuitClick() { close(); }
void TForm1::speedExitClick() { close(); }
void TForm1::menuCutClick() { SynMemo1->cut(); }
void TForm1::popCutClick() { SynMemo1->cut(); }
void TForm1::menuCopyClick() { SynMemo1->copy(); }
void TForm1::popCopyClick() { SynMemo1->copy(); }
void TForm1::menuPasteClick() { SynMemo1->paste(); }
void TForm1::popPasteClick() { SynMemo1->paste(); }
void TForm1::menuUndoClick() { SynMemo1->undo(); }
void TForm1::popUndoClick() { SynMemo1->undo(); }
void TForm1::menuSearchClick() { FindInScript(); }
void TForm1::popSearchClick() { FindInScript(); }
// exec() blocks until the dialog is closed. The global pointer is used directly, so the dialog
// must exist before the first click.
void TForm1::menuOptionsClick() { Form2->exec(); }
void TForm1::speedOptionsClick() { Form2->exec(); }
void TForm1::menuColorClick() { Form4->exec(); }
void TForm1::menuAboutClick() { Form3->exec(); }
void TForm1::menuRunAppClick() { RunScript(); }
void TForm1::speedRunAppClick() { RunScript(); }
void TForm1::menuCompileClick() { BuildExecutable(); }
void TForm1::menuShareClick() { ShareGame(); }
void TForm1::speedCompileClick() { BuildExecutable(); }
void TForm1::menuStopClick() { StopProgram(); }
void TForm1::speedStopClick() { StopProgram(); }
void TForm1::menuRedoClick() { SynMemo1->redo(); }
void TForm1::menuFindNextClick() { FindNextInScript(); }
void TForm1::menuEditClick() {}

// F1 in the editor asks for the name under the caret.
void TForm1::menuReferenceClick() { ShowReference(SynMemo1->hasFocus() ? NameAtCaret(SynMemo1) : QString()); }

void TForm1::ShowReference(const QString& name) {
    // The window is placed only while hidden, so it does not jump from where the user put it while
    // open.
    if (!Reference->isVisible()) {
        // Beside the main window where the screen has room, so it covers no code.
        const QRect frame = frameGeometry();
        const QScreen* where = screen();
        // The 8 is the gap between the windows. With the frame's right edge at 1407 and a
        // reference 500 wide, 1915 fits a screen ending at 1919; at 600 wide it does not, and the
        // window is not moved.
        if (where && frame.right() + 8 + Reference->width() <= where->availableGeometry().right()) {
            Reference->move(frame.right() + 8, frame.top());
        }
    }
    // Without a name the window just comes to the front; no entry is looked up.
    if (name.isEmpty()) {
        Reference->show();
        Reference->raise();
        Reference->activateWindow();
    } else {
        Reference->ShowEntry(name);
    }
}

void TForm1::menuFontClick() {
    // The dialog opens on the font in use, and cancelling it changes nothing. The chosen font goes
    // to the lexer's default and to every style; nothing here stores it in a file.
    FontDialog1->setCurrentFont(SynVEXO->defaultFont());
    if (FontDialog1->exec() != QDialog::Accepted) return;
    const QFont font = FontDialog1->selectedFont();
    SynVEXO->setDefaultFont(font);
    SynVEXO->setFont(font, -1);
    ShowTextColor(SynMemo1, SynVEXO, IdeState.colorText);
}
