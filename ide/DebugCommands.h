#pragma once
// The Debug commands of the main window: Debug Script (F6), Continue (F5
// while stopped), Step Over (F10), Step Into (F11), Step Out (Shift+F11),
// Pause, Next Frame, Toggle Breakpoint (F9, or a click in the bookmark
// margin); breakpoints drawn as red dots, the line the script stopped at
// marked, a hovered name's value shown while stopped.

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QAction;
class QMenu;
class QToolButton;
#include "DebugClient.h"
class TDebugPanes;
class TForm1;

class TDebugCommands : public QObject {
    Q_OBJECT
public:
    enum TMarker { BreakpointMarker = 14, CurrentLineMarker = 15 };

    TDebugCommands(TForm1* form, QMenu* project);

    QAction* menuDebug;
    QAction* menuContinue;
    QAction* menuStepOver;
    QAction* menuStepInto;
    QAction* menuStepOut;
    QAction* menuPause;
    QAction* menuNextFrame;
    QAction* menuToggleBreakpoint;
    QAction* menuDebugOptions;
    QToolButton* speedDebug;
    TDebugPanes* Panes;

    // Options of the next Debug run (the Debug dialog, AskOptions).
    bool breakOnError = true;
    QString replayFile;  // run the recording (VEXO_REPLAY) when not empty
    long stopAtFrame = 0;
    void AskOptions();

    void DebugScript();
    void ToggleBreakpoint(int line);  // line from 0, as the editor counts
    void TextRenamed();  // the text shown was saved under another name: its breakpoints go with it
    QSet<int> BreakpointLines() const;  // lines from 1
    bool Debugging() const;
    bool Stopped() const;
    TDebugClient* Client() const { return client; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enableCommands();
    void stoppedAt(const QString& reason, const QString& text);
    void showLine(const QString& path, int line);
    void ended(const QString& output);
    void hover(int position, int x, int y);
    void textChanged();
    void showFileBreakpoints();

    TForm1* form;
    QPointer<TDebugClient> client;
    // Breakpoints stay with their file while the IDE runs: the lines of
    // every file shown, and which file the editor shows them for.
    QMap<QString, QSet<int>> breakpointsByFile;
    QString shownFile;
};
