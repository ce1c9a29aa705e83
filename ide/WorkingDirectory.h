#pragma once
// The IDE's current directory, which the commands move as they go.

#include <QString>

// The directory part of a path: everything up to and including its last "/".
QString DirectoryPart(const QString& path);
// Makes dir the current directory (nothing for an empty dir); shows the error dialog on failure.
bool ChangeCurrentDir(const QString& dir);
