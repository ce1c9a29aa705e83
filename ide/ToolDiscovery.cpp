/*
 * Checks one folder for two plain files by name; a missing one leaves its path and flag untouched,
 * so FormCreate clears them beforehand.
 */
#include "ToolDiscovery.h"

#include <QFileInfo>

void DiscoverTools(const QString& dir, TIdeState& state) {
    if (QFileInfo(dir + QStringLiteral("vexo")).isFile()) {
        state.runtimePath = dir + QStringLiteral("vexo");
        state.runtimeFound = true;
    }
    if (QFileInfo(dir + QStringLiteral("fusetool")).isFile()) {
        state.fusetoolPath = dir + QStringLiteral("fusetool");
        state.fusetoolFound = true;
    }
}
