#pragma once
// Lines of program output that name a script position: Lua's errors
// ("game.lua:12: attempt to call a nil value") and the position the runtime
// adds under its own messages ("game.lua:12: in fillcircle").

#include <QString>

#include <optional>

struct TScriptPosition {
    QString file;  // as the line names it
    int line = 0;  // counted from 1
};

std::optional<TScriptPosition> ParseErrorLine(const QString& text);

// The file a position names: a relative name is taken from scriptDir, the
// directory the runtime ran the script in.
QString ResolvePositionFile(const QString& file, const QString& scriptDir);

// The position named by the last line of the output that is not empty, if it names one.
std::optional<TScriptPosition> FinalErrorPosition(const QString& output);
