#pragma once
// How scripts are read from and written to disk: UTF-8, or Latin-1 for a file
// that is no valid UTF-8, and one line feed after every line.

#include <QByteArray>
#include <QString>

struct TDecodedScript {
    QString text;         // the lines joined by line feeds, no line end after the last
    bool latin1 = false;  // the bytes were no valid UTF-8 and were read as Latin-1
};

// Lines end at LF, CR or CR LF.
TDecodedScript DecodeScript(const QByteArray& bytes);

// The editor's text with every line ended by one LF (a CR before it dropped);
// Latin-1 when the script was read so and every character fits, UTF-8 otherwise.
QByteArray EncodeScript(const QString& text, bool latin1);
