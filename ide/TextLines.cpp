/*
 * Splits text into lines, either whole or piece by piece; the splitter keeps the unfinished line
 * and a carriage-return flag between calls.
 */
#include "TextLines.h"

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) continue;
        lines.append(text.mid(start, i - start));
        // In "a\r\nb" the CR ends "a" and the LF is skipped, so no empty line appears between
        // them.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    // "a\n" gives one line, not a second empty one.
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

QStringList TLineSplitter::feed(const QByteArray& piece) {
    QStringList lines;
    for (const char c : piece) {
        const bool secondHalfOfCrLf = c == '\n' && afterCarriageReturn;
        afterCarriageReturn = c == '\r';
        if (secondHalfOfCrLf) continue;
        if (c == '\n' || c == '\r') {
            lines.append(QString::fromUtf8(pending));
            pending.clear();
        } else {
            pending += c;
            if (maxLineBytes > 0 && pending.size() > maxLineBytes) cutLongLine(lines);
        }
    }
    return lines;
}

// Called with pending one byte over the limit, so pending[cut] exists. With limit 4, "abcé" gives
// "abc" and keeps "é".
void TLineSplitter::cutLongLine(QStringList& lines) {
    // The cut goes before the first byte of a character, never inside one.
    qsizetype cut = maxLineBytes;
    while (cut > 0 && (static_cast<unsigned char>(pending[cut]) & 0xC0) == 0x80) --cut;
    // Without a character start to cut at, cutting at the limit still shortens pending.
    if (cut == 0) cut = maxLineBytes;
    lines.append(QString::fromUtf8(pending.left(cut)));
    pending.remove(0, cut);
}

QStringList TLineSplitter::finish() {
    QStringList lines;
    if (!pending.isEmpty()) lines.append(QString::fromUtf8(pending));
    pending.clear();
    afterCarriageReturn = false;
    return lines;
}
