#pragma once
// Project -> Restart on Save: while a game runs from the IDE its input is
// recorded (VEXO_RECORD, into a scratch folder of the IDE's); when the script
// is saved the game is stopped and started again with VEXO_RESUME on that
// recording, so the player is back at the same moment with the edited code.
// The choice is kept in "ide.ini" beside "vexo.conf"; on unless turned off.

#include <QString>
#include <QTemporaryDir>

class QAction;
class QMenu;
class QProcessEnvironment;
class QWidget;

bool ReadRestartOnSave(const QString& configDir);
bool WriteRestartOnSave(const QString& configDir, bool on);

// Adds the checkable `menuRestartOnSave` to the Project menu, showing and
// storing the IDE state's choice.
QAction* AddRestartOnSaveMenu(QMenu* project, QWidget* owner);

// The recordings of the runs: each run records into a file of its own; a
// restart resumes from the one before it and records the whole run again,
// so a chain of edits keeps its place.
class TRunRecordings {
public:
    // VEXO_RECORD for a run, and VEXO_RESUME for a restart; nothing when
    // the scratch folder cannot be made.
    void addTo(QProcessEnvironment& environment, bool resume);

private:
    QString fileOf(int run) const;
    QTemporaryDir folder;
    int runs = 0;
};
