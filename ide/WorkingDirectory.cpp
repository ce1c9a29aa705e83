/*
 * Splits off a path's directory and makes it current; a bare file name gives an empty directory,
 * which counts as success.
 */
#include "WorkingDirectory.h"

#include <QDir>

#include "Messages.h"

QString DirectoryPart(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

bool ChangeCurrentDir(const QString& dir) {
    if (dir.isEmpty()) return true;
    if (QDir::setCurrent(dir)) return true;
    ShowErrorDialog(QStringLiteral("Unable to change to directory \"%1\"").arg(dir));
    return false;
}
