#pragma once
// A program the IDE starts and goes on while it runs (the script run): its
// standard output arrives line by line; standard input is at its end at once
// and standard error is dropped.
//
// Standard output is a pseudo-terminal in raw mode rather than a pipe, so the
// C library of the program line-buffers it and each line arrives when it is
// written, not when a buffer is full or the program ends. It is read at a
// bounded rate (ReadBytes, then a pause of ReadPauseMs), so a program that
// prints without pause waits for the IDE rather than the IDE for it; lines
// longer than MaxLineBytes are cut, and only the last KeptLines are kept.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include "TextLines.h"

class QSocketNotifier;

class TProgramRun : public QObject {
    Q_OBJECT
public:
    static constexpr int ReadBytes = 64 * 1024;
    static constexpr int ReadPauseMs = 20;
    static constexpr int MaxLineBytes = 2000;
    static constexpr int KeptLines = 10000;

    explicit TProgramRun(QObject* parent);
    ~TProgramRun() override;

    // Once per object. Starts the first word of the command line (split as SplitCommandLine
    // does) with the others as arguments, in the current directory, with the
    // IDE's environment plus `extra`. False, with errorText, when it cannot start.
    bool start(const QString& commandLine, const QProcessEnvironment& extra);
    QString program() const { return programPath; }
    QString errorText() const { return startError; }

    bool running() const { return process.state() != QProcess::NotRunning; }
    qint64 processId() const { return process.processId(); }
    bool stopRequested() const { return stopping; }

    // Asks the program to end the way a window's close button does (SDL turns
    // the termination request into the same quit event) and kills it when it
    // has not ended `graceMs` later.
    void stop(int graceMs = 1000);
    // The same, waiting until the program has ended.
    void stopAndWait(int graceMs = 1000);

signals:
    // Whole lines as they come, each followed by one line feed.
    void linesArrived(const QString& lines);
    // The program has ended: what it wrote (its last KeptLines lines), each followed by one line feed.
    void finished(const QString& output);

private:
    void readOutput(bool toTheEnd);
    void finishPiece(const QByteArray& piece);
    void processFinished();
    void closeTerminal();
    void keep(const QString& lines);
    void trimOutput();

    QProcess process;
    QTimer killTimer;
    QTimer resumeTimer;  // reads again after a pause
    QSocketNotifier* notifier = nullptr;
    int terminal = -1;  // the pseudo-terminal's master side
    TLineSplitter splitter{MaxLineBytes};
    QString output;
    qsizetype outputLines = 0;
    QString programPath;
    QString startError;
    bool stopping = false;
};
