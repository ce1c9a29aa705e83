#pragma once
// The panes of a debugging run, docked beside the editor, one above the other, and
// hidden when no run is held: Variables (Locals, Upvalues, Globals; tables
// open on demand), Watch (expressions evaluated at every stop) and Call
// Stack (a click shows that frame's variables and line).

#include <QObject>
#include <QString>

class QDockWidget;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QTreeWidget;
class QTreeWidgetItem;
class TDebugClient;

class TDebugPanes : public QObject {
    Q_OBJECT
public:
    TDebugPanes(QMainWindow* window, TDebugClient* client);

    void setClient(TDebugClient* client) { debugClient = client; }
    void show();
    void hide();
    // The script stopped: the stack, the top frame's variables, the watches.
    void refresh();
    void clear();

    QDockWidget* VariablesDock;
    QDockWidget* WatchDock;
    QDockWidget* CallStackDock;
    QTreeWidget* DebugVariables;
    QTreeWidget* DebugWatch;
    QLineEdit* DebugWatchInput;
    QListWidget* DebugCallStack;

signals:
    // A frame was chosen: its file and line.
    void frameShown(const QString& path, int line);

private:
    void showFrame(int row);
    void loadScopes(int frameId);
    void loadChildren(QTreeWidgetItem* item);
    void evaluateWatches();
    void addWatch();

    TDebugClient* debugClient;
    int selectedFrame = 0;
    int generation = 0;  // answers to requests of an earlier view are dropped
};
