/*
 * Edits the program paths held in the shared IdeState. FormResize fills the fields from there,
 * each only if its found flag is set. A browse button writes the chosen file into IdeState at once
 * through chooseProgram, so that choice does not wait for "Done". Text typed into the first two
 * fields is taken over only by btnBackClick, which also enables the run and build commands of
 * Form1, so Form1 and its Commands must exist by then.
 */
#include "Unit2.h"

#include <QAction>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "FileDialogs.h"
#include "IdeState.h"
#include "ProjectCommands.h"
#include "Unit1.h"
#include "WorkingDirectory.h"

TForm2* Form2 = nullptr;

namespace {

const QSize PathsDialogSize(371, 305);

}  // namespace

TForm2::TForm2(QWidget* parent) : TPlacedDialog(parent, PathsDialogSize) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Options"));

    auto* grid = new QGridLayout(this);
    auto makeRow = [&](int row, const char* labelName, const QString& text, const char* editName,
                       const char* buttonName, QLabel*& label, QLineEdit*& edit, QPushButton*& button) {
        label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        button = new QPushButton(QStringLiteral("..."), this);
        button->setObjectName(QLatin1String(buttonName));
        button->setFixedWidth(32);
        button->setAutoDefault(false);  // Return in a field opens no file dialog
        grid->addWidget(label, row * 2, 0, 1, 2);
        grid->addWidget(edit, row * 2 + 1, 0);
        grid->addWidget(button, row * 2 + 1, 1);
    };
    makeRow(0, "Label1", QStringLiteral("Please select the VEXO interpreter"), "Edit1", "btnPath",
            Label1, Edit1, btnPath);
    makeRow(1, "Label2", QStringLiteral("Please select the fusetool program"), "Edit2", "btnFusetool",
            Label2, Edit2, btnFusetool);
    makeRow(2, "Label3", QStringLiteral("Please select the vexobinder (Windows only)"), "Edit3",
            "btnBinder", Label3, Edit3, btnBinder);
    for (QLineEdit* edit : {Edit1, Edit2, Edit3}) edit->setFixedWidth(288);
    // The third row can't be used, but FormResize still shows a known binder path in it.
    Label3->setEnabled(false);
    Edit3->setEnabled(false);
    btnBinder->setEnabled(false);
    btnBack = new QPushButton(QStringLiteral("Done"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    // Off here as well, so Return in a field does not close the dialog.
    btnBack->setAutoDefault(false);
    grid->setRowStretch(6, 1);
    grid->addWidget(btnBack, 7, 0, 1, 2, Qt::AlignRight);

    pathDialog = MakeFileDialog(this, "pathDialog", QStringLiteral("Select compiler"));
    pathDialog->setFileMode(QFileDialog::ExistingFile);
    pathDialog->setNameFilters({QStringLiteral("all files (*)")});
    ExeDialog = MakeFileDialog(this, "ExeDialog");
    ExeDialog->setFileMode(QFileDialog::ExistingFile);

    connect(btnPath, &QPushButton::clicked, this, &TForm2::btnPathClick);
    connect(btnFusetool, &QPushButton::clicked, this, &TForm2::btnFusetoolClick);
    connect(btnBinder, &QPushButton::clicked, this, &TForm2::btnBinderClick);
    connect(btnBack, &QPushButton::clicked, this, &TForm2::btnBackClick);
    FormCreate();
}

void TForm2::FormCreate() {}

// A field whose program was not found keeps the text it has.
void TForm2::FormResize() {
    TPlacedDialog::FormResize();
    if (IdeState.runtimeFound) Edit1->setText(IdeState.runtimePath);
    if (IdeState.fusetoolFound) Edit2->setText(IdeState.fusetoolPath);
    if (IdeState.binderFound) Edit3->setText(IdeState.binderPath);
}

void TForm2::FormShow() { Edit1->setFocus(); }

// path refers to a member of IdeState, which is changed directly. After a cancel it keeps its
// value and the field is set back to it, so text typed there is replaced.
void TForm2::chooseProgram(QFileDialog* dialog, QString& path, QLineEdit* field) {
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        path = dialog->selectedFiles().first();
    }
    if (!ChangeCurrentDir(DirectoryPart(path))) return;
    field->setText(path);
}

void TForm2::btnPathClick() { chooseProgram(pathDialog, IdeState.runtimePath, Edit1); }
// This row and the binder row share ExeDialog; only the path and the field differ.
void TForm2::btnFusetoolClick() { chooseProgram(ExeDialog, IdeState.fusetoolPath, Edit2); }
void TForm2::btnBinderClick() { chooseProgram(ExeDialog, IdeState.binderPath, Edit3); }

void TForm2::btnBackClick() {
    // The enabling rule, applied pair by pair: a typed path is taken over
    // only where the rule already held with the path set before.
    if (RunRuleHolds(IdeState)) {
        Form1->Commands->enableRun();
        IdeState.runtimePath = Edit1->text();
    }
    if (BuildRuleHolds(IdeState)) {
        Form1->Commands->enableBuild();
        IdeState.fusetoolPath = Edit2->text();
    }
    accept();
}
