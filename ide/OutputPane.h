#pragma once
// The output pane's error lines shown as links (blue, underlined), and how
// the pane reports that one was chosen: a double-click on it, or Enter with
// the pane's cursor on it.

#include <QObject>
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
};
