/*
 * Builds a picture list of the examples it is given and reports which one is current. List rows
 * are created in the order of the examples, so a row number doubles as an index into the dialog's
 * own copy of the list; sorting or filtering the widget would break that link. Selecting a row
 * updates the summary and the Ok button, and after the dialog is accepted the caller asks chosen()
 * for the entry.
 */
#include "ExamplesDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QSize PictureSize(200, 150);

}  // namespace

TExamplesDialog::TExamplesDialog(QWidget* parent, const QList<TExample>& examples)
    : QDialog(parent), examples(examples) {
    setObjectName(QStringLiteral("ExamplesDialog"));
    setWindowTitle(QStringLiteral("Examples"));
    resize(720, 520);

    ExampleList = new QListWidget(this);
    ExampleList->setObjectName(QStringLiteral("ExampleList"));
    ExampleList->setViewMode(QListView::IconMode);
    ExampleList->setIconSize(PictureSize);
    ExampleList->setGridSize(PictureSize + QSize(24, 36));
    ExampleList->setResizeMode(QListView::Adjust);
    ExampleList->setMovement(QListView::Static);
    ExampleList->setWordWrap(true);
    for (const TExample& e : examples) {
        QPixmap picture(e.picture);
        // Scaling keeps the proportions, so a 400x400 picture becomes 150x150. An example without
        // a loadable picture still gets its row, with an empty icon.
        if (!picture.isNull()) picture = picture.scaled(PictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        auto* item = new QListWidgetItem(QIcon(picture), e.name, ExampleList);
        item->setToolTip(e.summary);
    }
    ExampleSummary = new QLabel(this);
    ExampleSummary->setObjectName(QStringLiteral("ExampleSummary"));
    ExampleSummary->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* open = buttons->button(QDialogButtonBox::Ok);
    open->setText(QStringLiteral("Open a copy ..."));
    // Nothing is current yet; the row handler below enables the button once a row is.
    open->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ExampleList, &QListWidget::currentRowChanged, this, [this, open](int row) {
        open->setEnabled(row >= 0);
        // The member is named through this-> because the constructor's parameter has the same
        // name, and that reference may be gone when the handler runs.
        ExampleSummary->setText(row >= 0 ? this->examples[row].summary : QString());
    });
    // Activating an item accepts the dialog directly, without passing through the Ok button.
    connect(ExampleList, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Choose an example: a copy of it and its assets goes into a folder you pick, "
                                                "ready to run with F5 and to change."),
                                 this));
    column->addWidget(ExampleList, 1);
    column->addWidget(ExampleSummary);
    column->addWidget(buttons);
}

// The pointer leads into the dialog's own list, so it must not be used after the dialog is
// destroyed.
const TExample* TExamplesDialog::chosen() const {
    const int row = ExampleList->currentRow();
    return row >= 0 && row < examples.size() ? &examples[row] : nullptr;
}
