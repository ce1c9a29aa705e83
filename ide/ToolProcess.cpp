/*
 * Runs an external program to its end and turns raw output into text. RunAndWait splits the
 * command line with SplitCommandLine, takes the first word as the program and blocks until it
 * ends. CollectLines passes bytes through TLineSplitter, where finish adds a last line that has no
 * line end.
 */
#include "ToolProcess.h"

#include <QProcess>

#include "TextLines.h"

QStringList SplitCommandLine(const QString& commandLine) {
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (QChar c : commandLine) {
        if (c == QLatin1Char(' ') && !quoted) {
            if (inWord) words.append(word);
            word.clear();
            inWord = false;
            continue;
        }
        // The quotes stay in the word until the loop below, which strips them only as an outer
        // pair: "a b" becomes a b, while x="a b" keeps both.
        if (c == QLatin1Char('"')) quoted = !quoted;
        word += c;
        inWord = true;
    }
    if (inWord) words.append(word);
    for (QString& w : words) {
        if (w.size() >= 2 && w.startsWith(QLatin1Char('"')) && w.endsWith(QLatin1Char('"'))) {
            w = w.mid(1, w.size() - 2);
        }
    }
    return words;
}

TToolRun RunAndWait(const QString& commandLine) {
    TToolRun run;
    QStringList words = SplitCommandLine(commandLine);
    run.program = words.isEmpty() ? QString() : words.takeFirst();
    QProcess process;
    process.setProgram(run.program);
    process.setArguments(words);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1)) {
        run.errorText = process.errorString();
        return run;
    }
    run.started = true;
    // QProcess keeps reading the output pipe while it waits, so a program that
    // writes more than a pipe holds never stalls.
    process.waitForFinished(-1);
    run.standardOutput = process.readAllStandardOutput();
    // After a crash exitCode() means nothing, so -1 is reported.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

QString CollectLines(const QByteArray& output) {
    TLineSplitter splitter;
    QString lines;
    QStringList all = splitter.feed(output);
    all += splitter.finish();
    for (const QString& line : all) lines += line + QLatin1Char('\n');
    return lines;
}
