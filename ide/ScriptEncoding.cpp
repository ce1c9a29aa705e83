/*
 * Converts between a script file's bytes and the editor's text; passing the latin1 flag from
 * DecodeScript to EncodeScript keeps the file's encoding where possible.
 */
#include "ScriptEncoding.h"

#include <QStringDecoder>

#include <algorithm>

#include "TextLines.h"

TDecodedScript DecodeScript(const QByteArray& bytes) {
    TDecodedScript script;
    // Stateless makes a sequence cut off at the end of the bytes count as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    script.latin1 = utf8.hasError();
    if (script.latin1) text = QString::fromLatin1(bytes);
    script.text = SplitLines(text).join(QLatin1Char('\n'));
    return script;
}

QByteArray EncodeScript(const QString& text, bool latin1) {
    QString lines;
    if (!text.isEmpty()) {
        // Text a, LF splits into a and an empty line, so two line feeds are written.
        for (QString line : text.split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            lines += line + QLatin1Char('\n');
        }
    }
    const bool fitsLatin1 = std::all_of(lines.cbegin(), lines.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    return latin1 && fitsLatin1 ? lines.toLatin1() : lines.toUtf8();
}
