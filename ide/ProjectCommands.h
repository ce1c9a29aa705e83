#pragma once
// The enabling of the Project commands: the Run pair (toolbar button and menu
// item), the Build pair, and Stop. Run and Build are enabled by the enabling
// rule and disabled by New and Save as; while a program runs both are off and
// only Stop is on.

#include <QList>
#include <QObject>

#include "IdeState.h"

// The enabling rule's two conditions.
bool RunRuleHolds(const TIdeState& state);    // runtime and script named
bool BuildRuleHolds(const TIdeState& state);  // builder, script and runtime named

class TProjectCommands : public QObject {
    Q_OBJECT
public:
    // Each list holds QToolButtons and QActions (anything with an "enabled" property).
    TProjectCommands(QObject* parent, QList<QObject*> run, QList<QObject*> build, QList<QObject*> stop);

    void enableRun();
    void enableBuild();
    void disableRun();
    void disableAll();
    // EnableCommands: enables each pair whose condition holds, disables nothing.
    void applyRule(const TIdeState& state);

    void setRunning(bool running);
    bool running() const { return programRunning; }

private:
    void show();

    QList<QObject*> runPair, buildPair, stopCommands;
    bool runOn = false;
    bool buildOn = false;
    bool programRunning = false;
};
