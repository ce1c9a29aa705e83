#pragma once
// Splitting text into lines the way the IDE reads scripts and program output.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The lines of text: each ended by LF, CR or CR LF; text after the last line end is a line too.
QStringList SplitLines(const QString& text);

// The same split for output that arrives in pieces: a CR at the end of one
// piece and an LF at the start of the next end one line. Lines are UTF-8.
// With a maxLineBytes above 0, a longer line is cut into lines of at most
// that many bytes (at a character's boundary), so text without line ends
// cannot pile up.
class TLineSplitter {
public:
    explicit TLineSplitter(int maxLineBytes = 0) : maxLineBytes(maxLineBytes) {}
    // The lines the piece completes.
    QStringList feed(const QByteArray& piece);
    // At the end of the output: the text after the last line end, if any.
    QStringList finish();

private:
    void cutLongLine(QStringList& lines);

    int maxLineBytes;
    QByteArray pending;
    bool afterCarriageReturn = false;
};
