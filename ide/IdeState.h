#pragma once
// The one record of the IDE: paths, the script being edited, directories,
// colour settings and the last output of a started program.

#include <QString>
#include <cstdint>

// Toolkit colour numbers: 0x00BBGGRR for plain colours.
using TColor = int32_t;
constexpr TColor clDefault = 0x20000000;  // the widget's own colour

struct TIdeState {
    QString currentFile;
    QString runtimePath;
    QString fusetoolPath;
    QString binderPath;
    bool runtimeFound = false;
    bool fusetoolFound = false;
    bool binderFound = false;
    QString workDir;
    QString homeDir;
    QString configDir;
    QString lastSearch;
    QString toolOutput;
    QString windowScale;  // VEXO_SCALE for runs: "" (none), "2" .. "8", "auto"
    bool restartOnSave = true;  // a save restarts a running game where it was (RestartOnSave.h)
    TColor colorBackground = 0;
    TColor colorKeywords = 0;
    TColor colorComments = 0;
    TColor colorNumbers = 0;
    TColor colorStrings = 0;
    TColor colorText = 0;
};

extern TIdeState IdeState;

// Resets the record to its start values; called when the main window is created.
void ResetIdeState();
