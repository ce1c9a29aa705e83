/*
 * Marks the pane's error lines while the document is highlighted and turns mouse and keyboard
 * events on them into a signal. Highlighting and choosing both ask ParseErrorLine about a block's
 * text, so what looks like a link is also what can be chosen. The event filter finds the block
 * under the mouse or the cursor and hands its text to choose(), which emits the position.
 */
#include "OutputPane.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

TOutputLinks::TOutputLinks(QPlainTextEdit* pane) : QSyntaxHighlighter(pane->document()), pane(pane) {
    pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Keys arrive at the pane itself but mouse events at its viewport, so both are watched.
    pane->installEventFilter(this);
    pane->viewport()->installEventFilter(this);
}

void TOutputLinks::highlightBlock(const QString& text) {
    if (!ParseErrorLine(text)) return;
    QTextCharFormat link;
    link.setForeground(pane->palette().color(QPalette::Link));
    link.setFontUnderline(true);
    setFormat(0, static_cast<int>(text.size()), link);
}

// Returns whether the line held a position; the filter swallows a double-click or Enter only then,
// and otherwise leaves it to the pane.
bool TOutputLinks::choose(const QString& lineText) {
    const auto position = ParseErrorLine(lineText);
    if (position) emit positionChosen(*position);
    return position.has_value();
}

bool TOutputLinks::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pane->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (choose(pane->cursorForPosition(click->position().toPoint()).block().text())) return true;
    }
    if (watched == pane->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) pressedAt = press->position().toPoint();
    }
    if (watched == pane->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        const QPoint at = release->position().toPoint();
        // A click, not the end of a drag that selects text.
        const bool click = release->button() == Qt::LeftButton && pressedAt.x() >= 0 &&
                           (at - pressedAt).manhattanLength() < QApplication::startDragDistance() &&
                           !pane->textCursor().hasSelection();
        // Forgetting the press keeps the second release of a double-click from choosing again, as
        // that one follows a double-click event and not a new press.
        pressedAt = QPoint(-1, -1);
        if (click) choose(pane->cursorForPosition(at).block().text());
    }
    if (watched == pane && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && choose(pane->textCursor().block().text())) return true;
    }
    return QSyntaxHighlighter::eventFilter(watched, event);
}
