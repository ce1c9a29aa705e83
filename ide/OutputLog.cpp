/*
 * Collects output lines in a queue and writes them into the pane in batches. append() only fills
 * the queue and starts a single-shot timer; flush(), run by that timer or called directly, moves
 * the queue into the document, cuts the top back to the limit and rewrites the notice. Lines
 * dropped from the queue and lines cut from the pane end up in the same total, which the notice
 * shows.
 */
#include "OutputLog.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

TOutputLog::TOutputLog(QPlainTextEdit* pane, int maxLines) : QObject(pane), pane(pane), maxLines(maxLines) {
    pane->setUndoRedoEnabled(false);  // appended output is never undone: no history to grow
    flushTimer.setSingleShot(true);
    flushTimer.setInterval(FlushMs);
    connect(&flushTimer, &QTimer::timeout, this, &TOutputLog::flush);
}

QString TOutputLog::DroppedNotice(qint64 count) {
    return QStringLiteral("(%1 earlier lines dropped)").arg(count);
}

void TOutputLog::append(const QString& lines) {
    qsizetype start = 0;
    while (start < lines.size()) {
        qsizetype end = lines.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = lines.size();
        waiting.push_back(lines.mid(start, end - start));
        start = end + 1;
    }
    // Lines the next flush would cut again never reach the document: with a limit of 3 and 5
    // waiting, the first 2 go and are only counted.
    while (static_cast<int>(waiting.size()) > maxLines) {
        waiting.pop_front();
        ++droppedWaiting;
    }
    // A running timer is left alone, since restarting it would put off the flush for as long as
    // output keeps coming.
    if (!flushTimer.isActive()) flushTimer.start();
}

int TOutputLog::shownLines() const {
    const QTextDocument* document = pane->document();
    if (document->isEmpty()) return 0;
    int lines = document->blockCount();
    if (document->lastBlock().text().isEmpty()) --lines;  // the block after the last line feed
    return droppedLines > 0 ? lines - 1 : lines;
}

void TOutputLog::flush() {
    flushTimer.stop();
    if (waiting.empty() && droppedWaiting == 0) return;
    QTextDocument* document = pane->document();
    // A pane emptied by someone else starts counting anew; so does one whose
    // first line is no longer the notice.
    if (document->isEmpty() || (droppedLines > 0 && document->firstBlock().text() != DroppedNotice(droppedLines))) {
        droppedLines = 0;
    }
    QScrollBar* bar = pane->verticalScrollBar();
    // Read before the insertion, which raises the maximum.
    const bool atEnd = bar->value() == bar->maximum();

    QString text;
    for (const QString& line : waiting) text += line + QLatin1Char('\n');
    waiting.clear();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);

    // Taken before droppedLines grows, because it says whether block 0 is a notice now.
    const int hadNotice = droppedLines > 0 ? 1 : 0;
    const int excess = shownLines() - maxLines;
    if (excess > 0) {
        // With a limit of 3 and a notice above 5 lines, excess is 2: the selection runs from the
        // start of block 1 to the start of block 3, so both lines go with their line feeds and the
        // notice stays.
        QTextCursor top(document->findBlockByNumber(hadNotice));
        top.setPosition(document->findBlockByNumber(hadNotice + excess).position(), QTextCursor::KeepAnchor);
        top.removeSelectedText();
    }
    const qint64 newlyDropped = droppedWaiting + std::max(excess, 0);
    droppedWaiting = 0;
    if (newlyDropped > 0) {
        droppedLines += newlyDropped;
        QTextCursor notice(document);
        if (hadNotice) {
            // The selection stops before the line feed, so the new text replaces the notice within
            // its own block.
            notice.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            notice.insertText(DroppedNotice(droppedLines));
        } else {
            notice.insertText(DroppedNotice(droppedLines) + QLatin1Char('\n'));
        }
    }
    cursor.endEditBlock();
    if (atEnd) bar->setValue(bar->maximum());  // follow the output unless the user scrolled back
}
