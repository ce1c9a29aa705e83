/*
 * Lets the user edit a list of file names as plain text. The constructor joins the names with line
 * feeds, files() splits the text again, and Ask runs the dialog modally and returns what files()
 * reads.
 */
#include "StoredFilesDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TStoredFilesDialog::TStoredFilesDialog(QWidget* parent, const QStringList& files) : QDialog(parent) {
    setObjectName(QStringLiteral("StoredFilesDialog"));
    setWindowTitle(QStringLiteral("Files to store"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("These files go inside the game, one a line, named relative to the "
                                            "script's folder as the script names them:"),
                             this);
    label->setWordWrap(true);
    layout->addWidget(label);
    memoStoredFiles = new QPlainTextEdit(files.join(QLatin1Char('\n')), this);
    memoStoredFiles->setObjectName(QStringLiteral("memoStoredFiles"));
    // Tab moves on to the buttons instead of being typed into a name.
    memoStoredFiles->setTabChangesFocus(true);
    layout->addWidget(memoStoredFiles);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(420, 260);
}

QStringList TStoredFilesDialog::files() const {
    QStringList lines;
    // Blanks around a name are dropped: the lines "a.png", "" and " b.png " give "a.png" and
    // "b.png".
    for (const QString& line : memoStoredFiles->toPlainText().split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        if (!name.isEmpty()) lines << name;
    }
    return lines;
}

std::optional<QStringList> TStoredFilesDialog::Ask(QWidget* parent, const QStringList& files) {
    TStoredFilesDialog dialog(parent, files);
    // Cancel gives nullopt, which callers can tell from an accepted but empty list.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.files();
}
