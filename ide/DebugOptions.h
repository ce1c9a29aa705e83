#pragma once
// The Debug dialog: whether a Lua error stops the script, a recording to
// replay, and the frame to stop at.

#include <QString>

class QWidget;

struct TDebugOptions {
    bool breakOnError = true;
    QString replayFile;    // VEXO_REPLAY when not empty
    long stopAtFrame = 0;  // 0: none
};

// Shows the dialog over parent; true, with the options changed, on OK.
bool AskDebugOptions(QWidget* parent, TDebugOptions& options);
