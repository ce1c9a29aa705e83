#pragma once
// File -> Examples: the example games as pictures with their names, the
// chosen one's first comment line below, and "Open a copy ...".

#include <QDialog>
#include <QList>

#include "ExampleGallery.h"

class QLabel;
class QListWidget;

class TExamplesDialog : public QDialog {
    Q_OBJECT
public:
    TExamplesDialog(QWidget* parent, const QList<TExample>& examples);

    QListWidget* ExampleList;
    QLabel* ExampleSummary;

    // The chosen example; nullptr when none is.
    const TExample* chosen() const;

private:
    QList<TExample> examples;
};
