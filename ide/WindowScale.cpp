/*
 * Keeps the chosen window scale in the IDE's ini file, offers it as a submenu and hands it to the
 * games that are run. The choice is a string throughout, and the empty string stands for the
 * game's own size. While the IDE runs, IdeState.windowScale is what counts: picking an entry sets
 * it and then writes the file, the menu takes its check mark from it, and AddWindowScale copies it
 * into the environment of a run.
 */
#include "WindowScale.h"

#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProcessEnvironment>
#include <QSettings>

#include "IdeState.h"
#include "Messages.h"

namespace {

const QString ScaleKey = QStringLiteral("run/windowScale");

bool validScale(const QString& scale) {
    if (scale.isEmpty() || scale == QStringLiteral("auto")) return true;
    // One digit only, so "1", "9" and "10" are refused.
    return scale.size() == 1 && scale[0] >= QLatin1Char('2') && scale[0] <= QLatin1Char('8');
}

}  // namespace

QString ReadWindowScale(const QString& configDir) {
    // File name and directory are joined without a separator, so configDir has to end in "/".
    if (!QFileInfo::exists(configDir + IdeIniFileName)) return QString();
    const QString scale = QSettings(configDir + IdeIniFileName, QSettings::IniFormat).value(ScaleKey).toString();
    // The file can be edited by hand, so an unknown value falls back to the game's own size.
    return validScale(scale) ? scale : QString();
}

bool WriteWindowScale(const QString& configDir, const QString& scale) {
    // mkdir makes only the last directory of the path; a missing parent makes the write fail.
    if (!QDir(configDir).exists() && !QDir().mkdir(configDir)) return false;
    QSettings settings(configDir + IdeIniFileName, QSettings::IniFormat);
    settings.setValue(ScaleKey, scale);
    // QSettings writes lazily, so status() tells of a failed write only after sync().
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void AddWindowScaleMenu(QMenu* options, QWidget* owner) {
    QMenu* menu = options->addMenu(QStringLiteral("Window scale"));
    menu->menuAction()->setObjectName(QStringLiteral("menuWindowScale"));
    auto* group = new QActionGroup(owner);
    auto add = [&](const char* name, const QString& caption, const QString& scale) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setData(scale);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, owner, [scale] {
            // The state is set before the file is written, so a failed save still leaves the
            // choice in force until the IDE closes.
            IdeState.windowScale = scale;
            if (!WriteWindowScale(IdeState.configDir, scale)) ShowMessage(QStringLiteral("Error saving config file"));
        });
    };
    add("menuScaleOff", QStringLiteral("Game size"), QString());
    const char* names[] = {"menuScale2", "menuScale3", "menuScale4", "menuScale5", "menuScale6", "menuScale7", "menuScale8"};
    for (int factor = 2; factor <= 8; ++factor)
        add(names[factor - 2], QStringLiteral("%1 x").arg(factor), QString::number(factor));
    add("menuScaleAuto", QStringLiteral("Largest that fits"), QStringLiteral("auto"));
    // The IDE state holds the choice (read at start-up); the menu shows it.
    QObject::connect(menu, &QMenu::aboutToShow, owner, [group] {
        // setChecked doesn't emit triggered, so showing the menu neither changes the choice nor
        // writes the file.
        for (QAction* action : group->actions()) action->setChecked(action->data().toString() == IdeState.windowScale);
    });
}

void AddWindowScale(QProcessEnvironment& environment) {
    if (!IdeState.windowScale.isEmpty()) environment.insert(QStringLiteral("VEXO_SCALE"), IdeState.windowScale);
}
