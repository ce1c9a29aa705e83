#pragma once
// What the output pane holds: lines appended as they come and shown at most
// every FlushMs, so a program that prints without pause costs the GUI a
// bounded amount of work; only the last MaxLines lines are kept, under a first
// line that says how many earlier ones were dropped.

#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>

class QPlainTextEdit;

class TOutputLog : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxLines = 10000;
    static constexpr int FlushMs = 100;

    explicit TOutputLog(QPlainTextEdit* pane, int maxLines = MaxLines);

    // Text of whole lines, each ended by a line feed; shown at the next flush.
    void append(const QString& lines);
    // Shows what is waiting now.
    void flush();
    // Lines dropped from the top since the pane was last empty.
    qint64 dropped() const { return droppedLines; }

    // The first line of a pane that dropped `count` lines.
    static QString DroppedNotice(qint64 count);

private:
    int shownLines() const;  // the output lines in the pane, without the notice

    QPlainTextEdit* pane;
    int maxLines;
    std::deque<QString> waiting;  // at most maxLines
    qint64 droppedWaiting = 0;    // dropped before they were shown
    qint64 droppedLines = 0;
    QTimer flushTimer;
};
