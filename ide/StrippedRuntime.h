#pragma once
// The runtime a game is bound to: without its symbol table and debugging
// sections, as installed, even when the runtime beside the IDE is a build
// tree's.

#include <QString>

// True when the ELF file at path has a symbol table section.
bool HasSymbolTable(const QString& path);

// The runtime itself when it is stripped; otherwise a copy stripped with
// strip(1) into folder, or the runtime itself when that fails.
QString RuntimeToBind(const QString& runtime, const QString& folder);
