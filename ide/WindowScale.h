#pragma once
// Options -> Window scale: the factor games run from the IDE are shown at
// (VEXO_SCALE in their environment). Kept in "ide.ini" in configDir, beside
// "vexo.conf", whose one line stays the remembered script.

#include <QString>

class QMenu;
class QProcessEnvironment;
class QWidget;

inline const QString IdeIniFileName = QStringLiteral("ide.ini");

// "" (the game's own size), "2" to "8" or "auto"; "" for anything else.
QString ReadWindowScale(const QString& configDir);
bool WriteWindowScale(const QString& configDir, const QString& scale);

// Adds the submenu `menuWindowScale` to the options menu: one checkable
// action a choice (`menuScaleOff`, `menuScale2` .. `menuScale8`,
// `menuScaleAuto`), the IDE state's choice checked as it opens; picking one
// sets the IDE state and stores it.
void AddWindowScaleMenu(QMenu* options, QWidget* owner);

// VEXO_SCALE for a run, when a factor is chosen.
void AddWindowScale(QProcessEnvironment& environment);
