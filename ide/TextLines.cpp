/*
 * Cuts text into lines at LF, CR or CR LF, either from a whole string or from pieces of bytes as
 * they arrive.
 */
#include "TextLines.h"

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

QStringList TLineSplitter::feed(const QByteArray& piece) {
    QStringList lines;
    for (const char c : piece) {
        // A CR ends the line at once, so an LF after it, even in the next piece, is skipped: ab
        // CR, then LF cd gives ab once.
        const bool secondHalfOfCrLf = c == '\n' && afterCarriageReturn;
        afterCarriageReturn = c == '\r';
        if (secondHalfOfCrLf) continue;
        if (c == '\n' || c == '\r') {
            // Decoded only when the line is whole, so a UTF-8 character split between pieces
            // survives.
            lines.append(QString::fromUtf8(pending));
            pending.clear();
        } else {
            pending += c;
        }
    }
    return lines;
}

QStringList TLineSplitter::finish() {
    QStringList lines;
    if (!pending.isEmpty()) lines.append(QString::fromUtf8(pending));
    pending.clear();
    afterCarriageReturn = false;
    return lines;
}
