#pragma once
// Splitting text into lines the way the IDE reads scripts and program output.

#include <QString>
#include <QStringList>

// The lines of text: each ended by LF, CR or CR LF; text after the last line end is a line too.
QStringList SplitLines(const QString& text);
