/*
 * Builds a modal dialog from the given options, runs it, and writes the widgets' values back once
 * it is accepted, so a cancelled dialog leaves the caller's options as they were.
 */
#include "DebugOptions.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

bool AskDebugOptions(QWidget* parent, TDebugOptions& options) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("DebugOptions"));
    dialog.setWindowTitle(QStringLiteral("Debug"));
    auto* layout = new QFormLayout(&dialog);
    auto* errors = new QCheckBox(QStringLiteral("Stop at Lua errors"), &dialog);
    errors->setObjectName(QStringLiteral("chkBreakOnError"));
    errors->setChecked(options.breakOnError);
    auto* replay = new QLineEdit(options.replayFile, &dialog);
    replay->setObjectName(QStringLiteral("editReplayFile"));
    replay->setPlaceholderText(QStringLiteral("a recording (VEXO_REPLAY), or empty"));
    auto* frame = new QSpinBox(&dialog);
    frame->setObjectName(QStringLiteral("spinStopAtFrame"));
    // The special text replaces the minimum of the range, so 0 reads "none" while 250 reads "250".
    frame->setRange(0, 100000000);
    frame->setSpecialValueText(QStringLiteral("none"));
    // The spin box clamps to its range: 200000000 would show as 100000000.
    frame->setValue(static_cast<int>(options.stopAtFrame));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addRow(errors);
    layout->addRow(QStringLiteral("Replay"), replay);
    layout->addRow(QStringLiteral("Stop at frame"), frame);
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The widgets are children of the dialog on the stack, so both ways out free them.
    if (dialog.exec() != QDialog::Accepted) return false;
    options.breakOnError = errors->isChecked();
    // A field holding nothing but blanks becomes empty, which means no replay.
    options.replayFile = replay->text().trimmed();
    options.stopAtFrame = frame->value();
    return true;
}
