#pragma once
// The output pane's error lines shown as links (blue, underlined), and how
// the pane reports that one was chosen: a click on it (that selects no
// text) or a double-click, or Enter with the pane's cursor on it.

#include <QObject>
#include <QPoint>
#include <QSyntaxHighlighter>

#include "ErrorLines.h"

class QPlainTextEdit;

class TOutputLinks : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit TOutputLinks(QPlainTextEdit* pane);

signals:
    void positionChosen(const TScriptPosition& position);

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool choose(const QString& lineText);

    QPlainTextEdit* pane;
    QPoint pressedAt{-1, -1};  // where the left button went down in the pane
};
