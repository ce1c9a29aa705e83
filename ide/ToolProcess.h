#pragma once
// Starting an external program from a command line and collecting what it
// writes to standard output.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Words are separated by blanks; a stretch in double quotes belongs to one word
// even if it holds blanks; a word that begins and ends with a double quote
// loses these two quotes.
QStringList SplitCommandLine(const QString& commandLine);

struct TToolRun {
    bool started = false;
    QString program;
    QString errorText;  // why the program did not start
    int exitCode = 0;
    QByteArray standardOutput;
};

// Starts the first word of the command line with the other words as arguments,
// without a shell, in the current directory. Standard input is at its end at
// once; standard error is drained and dropped. Waits until the program ends.
TToolRun RunAndWait(const QString& commandLine);

// The program's output as lines (ended by LF, CR or CR LF), each followed by one LF.
QString CollectLines(const QByteArray& output);
