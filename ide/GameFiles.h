#pragma once
// The files a game script names: what Make Executable and Share... offer to
// store with it.

#include <QString>
#include <QStringList>

// Every string literal of the Lua script text (quoted with " or ', outside
// comments) that names a file or folder inside folder, made clean
// ("./a//b.png" is "a/b.png"), each once, in the order they first appear.
// The script's own file (scriptName, relative to folder) is left out.
QStringList FilesNamedInScript(const QString& text, const QString& folder, const QString& scriptName);

// The string literals of Lua text, as written (escapes left as they are).
QStringList LuaStringLiterals(const QString& text);
