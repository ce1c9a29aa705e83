#pragma once
// Finding the runtime and the executable builder beside the IDE at start-up.

#include <QString>

#include "IdeState.h"

// Sets runtimePath / fusetoolPath (and their found-flags) for a file named
// "vexo" / "fusetool" in dir, which ends with "/".
void DiscoverTools(const QString& dir, TIdeState& state);
