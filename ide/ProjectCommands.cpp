/*
 * Keeps the wanted state of Run and Build apart from whether a program is running; show combines
 * the two into the enabled property of the listed objects. Each method that changes a flag ends in
 * show, so flags and commands stay in step.
 */
#include "ProjectCommands.h"

#include <QVariant>

bool RunRuleHolds(const TIdeState& state) {
    return !state.runtimePath.isEmpty() && !state.currentFile.isEmpty();
}

bool BuildRuleHolds(const TIdeState& state) {
    return !state.fusetoolPath.isEmpty() && !state.currentFile.isEmpty() && !state.runtimePath.isEmpty();
}

TProjectCommands::TProjectCommands(QObject* parent, QList<QObject*> run, QList<QObject*> build,
                                   QList<QObject*> stop)
    : QObject(parent), runPair(std::move(run)), buildPair(std::move(build)), stopCommands(std::move(stop)) {
    // The flags are all false at this point, so every command starts disabled.
    show();
}

void TProjectCommands::enableRun() { runOn = true; show(); }
void TProjectCommands::enableBuild() { buildOn = true; show(); }
void TProjectCommands::disableRun() { runOn = false; show(); }
void TProjectCommands::disableAll() { runOn = buildOn = false; show(); }

void TProjectCommands::applyRule(const TIdeState& state) {
    if (RunRuleHolds(state)) runOn = true;
    if (BuildRuleHolds(state)) buildOn = true;
    show();
}

void TProjectCommands::setRunning(bool running) {
    // runOn and buildOn are kept meanwhile, so both pairs return to their own state when the
    // program ends.
    programRunning = running;
    show();
}

void TProjectCommands::show() {
    for (QObject* c : runPair) c->setProperty("enabled", runOn && !programRunning);
    for (QObject* c : buildPair) c->setProperty("enabled", buildOn && !programRunning);
    for (QObject* c : stopCommands) c->setProperty("enabled", programRunning);
}
