/*
 * Scans Lua text for quoted strings and keeps those that name something existing in the script's
 * folder. LuaStringLiterals does the text work without touching the disk; FilesNamedInScript then
 * filters its result by form, by place and by existence.
 */
#include "GameFiles.h"

#include <QDir>
#include <QFileInfo>

QStringList LuaStringLiterals(const QString& text) {
    QStringList literals;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            // A long comment (--[[ ... ]]) or one to the end of the line.
            if (text.mid(i + 2, 2) == QStringLiteral("[[")) {
                const qsizetype end = text.indexOf(QStringLiteral("]]"), i + 4);
                // This is the second "]", which the loop's ++i then steps past. An unclosed
                // comment swallows the rest of the text.
                i = end < 0 ? n : end + 1;
            } else {
                const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
                i = end < 0 ? n : end;
            }
            continue;
        }
        if (c != QLatin1Char('"') && c != QLatin1Char('\'')) continue;
        QString literal;
        qsizetype j = i + 1;
        for (; j < n && text[j] != c && text[j] != QLatin1Char('\n'); ++j) {
            // The backslash and the character after it are taken together, so an escaped quote
            // does not end the literal.
            if (text[j] == QLatin1Char('\\') && j + 1 < n) literal += text[j++];
            literal += text[j];
        }
        if (j < n && text[j] == c) literals << literal;
        // Standing on the closing quote, the loop's ++i moves beyond it; otherwise it would open
        // another literal.
        i = j;
    }
    return literals;
}

QStringList FilesNamedInScript(const QString& text, const QString& folder, const QString& scriptName) {
    QStringList files;
    const QDir base(folder);
    for (const QString& literal : LuaStringLiterals(text)) {
        if (literal.isEmpty() || literal.startsWith(QLatin1Char('/')) || literal.contains(QLatin1Char('"')) ||
            literal.contains(QLatin1Char('\\')))
            continue;
        const QString clean = QDir::cleanPath(literal);
        // Cleaning has to come first: "a/../../b" turns into "../b" and is recognised as outside
        // the folder.
        if (clean == QStringLiteral(".") || clean == QStringLiteral("..") || clean.startsWith(QStringLiteral("../")))
            continue;
        if (clean == scriptName || files.contains(clean) || !QFileInfo::exists(base.filePath(clean))) continue;
        files << clean;
    }
    return files;
}
