/*
 * Stores the restart choice as one key in an ini file, mirrors it in a checkable menu entry, and
 * passes recording files to a run through its environment. The toggle handler updates IdeState
 * first and the file second. The recordings number their files from 1, and a restart resumes from
 * the newest.
 */
#include "RestartOnSave.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcessEnvironment>
#include <QSettings>

#include "IdeState.h"
#include "Messages.h"
#include "WindowScale.h"

namespace {

const QString RestartKey = QStringLiteral("run/restartOnSave");

}  // namespace

bool ReadRestartOnSave(const QString& configDir) {
    // With no ini file the answer is true, the same default value() uses for a missing key.
    if (!QFileInfo::exists(configDir + IdeIniFileName)) return true;
    return QSettings(configDir + IdeIniFileName, QSettings::IniFormat).value(RestartKey, true).toBool();
}

bool WriteRestartOnSave(const QString& configDir, bool on) {
    // mkdir makes one level only, so the parent folder must exist.
    if (!QDir(configDir).exists() && !QDir().mkdir(configDir)) return false;
    QSettings settings(configDir + IdeIniFileName, QSettings::IniFormat);
    settings.setValue(RestartKey, on);
    // sync() writes at once, so status() reports the outcome of this write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QAction* AddRestartOnSaveMenu(QMenu* project, QWidget* owner) {
    QAction* action = project->addAction(QStringLiteral("Restart on Save"));
    action->setObjectName(QStringLiteral("menuRestartOnSave"));
    action->setCheckable(true);
    QObject::connect(action, &QAction::toggled, owner, [](bool on) {
        // Setting the check mark from code also emits toggled; when the state already agrees,
        // nothing is written.
        if (IdeState.restartOnSave == on) return;
        IdeState.restartOnSave = on;
        if (!WriteRestartOnSave(IdeState.configDir, on)) ShowMessage(QStringLiteral("Error saving config file"));
    });
    QObject::connect(project, &QMenu::aboutToShow, owner, [action] { action->setChecked(IdeState.restartOnSave); });
    action->setChecked(IdeState.restartOnSave);
    return action;
}

QString TRunRecordings::fileOf(int run) const { return folder.filePath(QStringLiteral("run%1.vexorec").arg(run)); }

void TRunRecordings::addTo(QProcessEnvironment& environment, bool resume) {
    if (!folder.isValid()) return;
    if (resume && runs > 0 && QFileInfo::exists(fileOf(runs))) {
        environment.insert(QStringLiteral("VEXO_RESUME"), fileOf(runs));
    } else {
        // A fresh start: the recordings before it are of no more use.
        for (int run = 1; run <= runs; ++run) QFile::remove(fileOf(run));
    }
    // With runs at 2, a restart resumes from run 2, drops run 1 and records into run 3.
    if (resume && runs > 1) QFile::remove(fileOf(runs - 1));
    environment.insert(QStringLiteral("VEXO_RECORD"), fileOf(++runs));
}
