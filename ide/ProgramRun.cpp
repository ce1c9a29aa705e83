/*
 * Runs a child process and passes its output on as whole lines. start() connects the child's
 * standard output to a terminal, or to a pipe if none can be opened; a notifier then calls
 * readOutput(), whose bytes go through the line splitter to keep() and linesArrived. When the
 * process ends, processFinished() drains what is left, closes the terminal and emits the kept
 * text. The notifier and the resume timer live only as long as the terminal is open.
 */
#include "ProgramRun.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "ToolProcess.h"

namespace {

// Opens a pseudo-terminal in raw mode; returns the master and sets slave, or -1.
int openRawTerminal(int& slave) {
    // Non-blocking, so the read loop ends with EAGAIN instead of freezing the GUI; close-on-exec,
    // so the child does not inherit the master side.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (master < 0) return -1;
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        ::close(master);
        return -1;
    }
    slave = ::open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        ::close(master);
        return -1;
    }
    termios mode{};
    if (tcgetattr(slave, &mode) == 0) {
        // Raw mode passes bytes through unchanged; otherwise the terminal would turn each line
        // feed into a carriage return and a line feed.
        cfmakeraw(&mode);
        tcsetattr(slave, TCSANOW, &mode);
    }
    return master;
}

}  // namespace

TProgramRun::TProgramRun(QObject* parent) : QObject(parent) {
    killTimer.setSingleShot(true);
    connect(&killTimer, &QTimer::timeout, this, [this] {
        if (running()) process.kill();
    });
    connect(&process, &QProcess::finished, this, &TProgramRun::processFinished);
    resumeTimer.setSingleShot(true);
    connect(&resumeTimer, &QTimer::timeout, this, [this] {
        if (notifier) notifier->setEnabled(true);
    });
}

TProgramRun::~TProgramRun() {
    // The owner is going away: end the program without telling it.
    blockSignals(true);
    // waitForFinished() below emits the process's finished signal, which must not reach
    // processFinished() during destruction.
    process.disconnect(this);
    if (running()) {
        process.kill();
        process.waitForFinished(-1);
    }
    closeTerminal();
}

bool TProgramRun::start(const QString& commandLine, const QProcessEnvironment& extra) {
    QStringList words = SplitCommandLine(commandLine);
    programPath = words.isEmpty() ? QString() : words.takeFirst();
    int slave = -1;
    terminal = openRawTerminal(slave);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    process.setProgram(programPath);
    process.setArguments(words);
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (terminal >= 0) {
        process.setStandardOutputFile(QProcess::nullDevice());
        // Runs in the child before the program is executed and replaces the null device set above.
        // The copy made by dup2 stays open across exec, while the slave descriptor itself is
        // closed by it.
        process.setChildProcessModifier([slave] { ::dup2(slave, STDOUT_FILENO); });
    } else {
        // No terminal to be had: a pipe, which the program may fill before it flushes.
        connect(&process, &QProcess::readyReadStandardOutput, this, [this] { readOutput(false); });
    }
    process.start();
    const bool started = process.waitForStarted(-1);
    // The IDE's own copy must go: while it is open, the master would never report that the
    // program's side is closed.
    if (slave >= 0) ::close(slave);
    if (!started) {
        startError = process.errorString();
        closeTerminal();
        return false;
    }
    if (terminal >= 0) {
        notifier = new QSocketNotifier(terminal, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] { readOutput(false); });
    }
    return true;
}

// With toTheEnd the size limit and the pause are skipped, and reading goes on until the terminal
// is empty or closed.
void TProgramRun::readOutput(bool toTheEnd) {
    QByteArray piece;
    if (terminal >= 0) {
        char buffer[16384];
        // Four full reads of 16384 bytes reach ReadBytes (65536) and end the loop.
        while (toTheEnd || piece.size() < ReadBytes) {
            const ssize_t n = ::read(terminal, buffer, sizeof buffer);
            if (n > 0) {
                piece.append(buffer, n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // EAGAIN: all read for now; EIO or 0: the program's side is closed.
            if (n == 0 || errno != EAGAIN) {
                // A closed terminal stays readable, so an enabled notifier would fire again and
                // again.
                notifier->setEnabled(false);
                return finishPiece(piece);
            }
            break;
        }
        // A program that writes without pause waits while the GUI goes on.
        if (!toTheEnd && piece.size() >= ReadBytes) {
            // While nothing is read the terminal's buffer fills up and the program's next write
            // blocks.
            notifier->setEnabled(false);
            resumeTimer.start(ReadPauseMs);
        }
    } else {
        piece = process.readAllStandardOutput();
    }
    finishPiece(piece);
}

void TProgramRun::finishPiece(const QByteArray& piece) {
    QString lines;
    for (const QString& line : splitter.feed(piece)) lines += line + QLatin1Char('\n');
    if (lines.isEmpty()) return;
    keep(lines);
    emit linesArrived(lines);
}

void TProgramRun::keep(const QString& lines) {
    output += lines;
    outputLines += lines.count(QLatin1Char('\n'));
    // Now and then, not on every piece: back to the last KeptLines lines.
    if (outputLines > 2 * KeptLines) trimOutput();
}

void TProgramRun::trimOutput() {
    if (outputLines <= KeptLines) return;
    qsizetype from = 0;
    // Each step moves past one line feed. With 20001 lines, 10001 are stepped over, and from ends
    // at the start of the oldest line kept.
    for (qsizetype drop = outputLines - KeptLines; drop > 0; --drop) from = output.indexOf(QLatin1Char('\n'), from) + 1;
    output.remove(0, from);
    outputLines = KeptLines;
}

void TProgramRun::processFinished() {
    killTimer.stop();
    // Output written just before the exit may still be in the terminal, so it is read before the
    // terminal is closed and before the splitter gives up its unfinished last line.
    readOutput(true);
    closeTerminal();
    QString rest;
    for (const QString& line : splitter.finish()) rest += line + QLatin1Char('\n');
    if (!rest.isEmpty()) {
        keep(rest);
        emit linesArrived(rest);
    }
    trimOutput();
    emit finished(output);
}

void TProgramRun::closeTerminal() {
    resumeTimer.stop();
    // The notifier goes before the descriptor it watches is closed. A second call finds a null
    // pointer and -1 and does nothing.
    delete notifier;
    notifier = nullptr;
    if (terminal >= 0) ::close(terminal);
    terminal = -1;
}

void TProgramRun::stop(int graceMs) {
    if (!running()) return;
    stopping = true;
    process.terminate();
    // The timer needs the event loop to run; stopAndWait() blocks it and therefore kills the
    // process itself.
    killTimer.start(graceMs);
}

void TProgramRun::stopAndWait(int graceMs) {
    if (!running()) return;
    stop(graceMs);
    // The finished signal, and with it processFinished(), is delivered inside this wait, so
    // listeners hear of the end before the method returns.
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished(-1);
    }
}
