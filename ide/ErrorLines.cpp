/*
 * Reads script positions out of program output and turns their file names into full paths.
 */
#include "ErrorLines.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

std::optional<TScriptPosition> ParseErrorLine(const QString& text) {
    // The number is limited to nine digits, so it fits an int.
    static const QRegularExpression form(QStringLiteral("^(.+?\\.lua):([0-9]{1,9}):( |$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int line = match.captured(2).toInt();
    // Lines count from 1, so "game.lua:0:" names no position.
    if (line < 1) return std::nullopt;
    return TScriptPosition{match.captured(1), line};
}

QString ResolvePositionFile(const QString& file, const QString& scriptDir) {
    // An absolute name ignores scriptDir; "../a.lua" from "/s/b" becomes "/s/a.lua".
    return QDir::cleanPath(QDir(scriptDir).absoluteFilePath(file));
}

std::optional<TScriptPosition> FinalErrorPosition(const QString& output) {
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? std::nullopt : ParseErrorLine(lines.last());
}
