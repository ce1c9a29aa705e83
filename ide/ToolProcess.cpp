#include "ToolProcess.h"

#include <QProcess>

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
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

QString CollectLines(const QByteArray& output) {
    const QString text = QString::fromUtf8(output);
    QString lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lines += QStringView(text).mid(start, i - start);
            lines += QLatin1Char('\n');
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < n) {
        lines += QStringView(text).mid(start);
        lines += QLatin1Char('\n');
    }
    return lines;
}
