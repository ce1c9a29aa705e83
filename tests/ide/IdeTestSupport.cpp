/*
 * Gives the IDE tests a private set of folders and answers the modal dialogs that would otherwise
 * block them. A sandbox redirects HOME and XDG_CONFIG_HOME for its lifetime, and a session creates
 * the forms on top of it. The driver filters the application's events: a modal window that is
 * shown starts a timer, and the timer runs the front answer of a queue on that window. A test
 * therefore queues its answers before the action that opens the dialog, and afterwards compares
 * the lists of seen and unexpected dialogs.
 */
#include "IdeTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

#include "Forms.h"
#include "VexoLexer.h"

TIdeSandbox::TIdeSandbox(const QString& ideFolder) : ideFolder(ideFolder) {
    QDir().mkpath(ideDir());
    QDir().mkpath(homeDir());
    QDir().mkpath(root() + QStringLiteral("config"));
    // The old values have to be read before the two qputenv calls below, because the destructor
    // puts them back.
    oldHome = qgetenv("HOME");
    oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", homeDir().toUtf8());
    qputenv("XDG_CONFIG_HOME", (root() + QStringLiteral("config")).toUtf8());
    // Qt takes the settings folder from XDG_CONFIG_HOME once a process; later
    // sandboxes point it at theirs, or the file dialogs' settings would
    // recreate the first sandbox after it is gone.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, root() + QStringLiteral("config"));
}

TIdeSandbox::~TIdeSandbox() {
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    // The temporary folder is removed only after this body, when the members go. Opening a script
    // makes its folder the current directory, so the process steps out first.
    QDir::setCurrent(QDir::tempPath());
}

void TIdeSandbox::writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

QByteArray TIdeSandbox::readFile(const QString& path) {
    // A file that cannot be opened reads as empty, so a comparison with expected contents fails
    // instead of stopping the test.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TIdeSandbox::writeKeywords() const {
    // join() puts a line feed between the words only; the one added at the end closes the last
    // line.
    writeFile(ideDir() + QStringLiteral("keywords.txt"),
              TVexoLexer::builtInKeywords().join(QLatin1Char('\n')).toUtf8() + '\n');
}

bool TIdeSandbox::linkTools() const {
    const QString vexo = qEnvironmentVariable("VEXO_BINARY");
    const QString fusetool = qEnvironmentVariable("FUSETOOL_BINARY");
    // An unset variable gives an empty path, which does not exist, so the result is false before
    // any link is made.
    if (!QFile::exists(vexo) || !QFile::exists(fusetool)) return false;
    return QFile::link(vexo, ideDir() + QStringLiteral("vexo")) &&
           QFile::link(fusetool, ideDir() + QStringLiteral("fusetool"));
}

TModalDriver::TModalDriver() { qApp->installEventFilter(this); }

TModalDriver::~TModalDriver() { qApp->removeEventFilter(this); }

bool TModalDriver::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal()) {
            // The show event comes before the dialog's own event loop runs. The zero timer puts
            // the answer off until that loop is turning, so that closing the dialog really ends
            // it.
            QTimer::singleShot(0, this, [this] { answerActive(200); });
        }
    }
    // Some dialogs are one object shown again and again, such as the paths form. Forgetting it
    // once it hides lets its next showing be answered.
    if (event->type() == QEvent::Hide && watched == lastAnswered) lastAnswered = nullptr;
    return QObject::eventFilter(watched, event);
}

void TModalDriver::answerActive(int attempts) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == lastAnswered) {
        // The new dialog may not be the active modal one yet, or the one just answered may still
        // be closing. 200 tries 5 ms apart give it about a second.
        if (attempts > 0) QTimer::singleShot(5, this, [this, attempts] { answerActive(attempts - 1); });
        return;
    }
    // Set before the answer runs, since an answer may open a further dialog and stay inside that
    // one's event loop.
    lastAnswered = modal;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.append(box->windowTitle() + QLatin1Char('|') + box->text());
    } else {
        seen.append(QString::fromLatin1(modal->metaObject()->className()));
    }
    if (answers.empty()) {
        unexpected.append(seen.last());
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject(); else modal->close();
        return;
    }
    // The answer leaves the queue before it is called, so a dialog it opens takes the next one,
    // and it may queue more answers itself.
    TAnswer answer = std::move(answers.front());
    answers.pop_front();
    answer(modal);
    // An answer that did not close its dialog would hang the test: close it.
    QTimer::singleShot(3000, this, [this, dialog = QPointer<QWidget>(modal), generation = ++answered] {
        // The number is taken after the answer returns, so any later answer makes this timer void:
        // with generation 1 and answered at 2 nothing happens. The QPointer turns null if the
        // dialog was deleted meanwhile.
        if (dialog && dialog == lastAnswered && generation == answered && dialog->isVisible()) {
            unexpected.append(QStringLiteral("still open: ") + seen.last());
            if (auto* d = qobject_cast<QDialog*>(dialog.data())) d->reject(); else dialog->close();
        }
    });
}

// The whole button text has to match. A message box without that button is rejected; a dialog of
// another kind is left alone and falls to the three-second timer.
TModalDriver::TAnswer TModalDriver::clickText(const QString& buttonText) {
    return [buttonText](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return;
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == buttonText) { b->click(); return; }
        }
        box->reject();
    };
}

TModalDriver::TAnswer TModalDriver::clickStandard(int standardButton) {
    return [standardButton](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return;
        if (QAbstractButton* b = box->button(static_cast<QMessageBox::StandardButton>(standardButton))) {
            b->click();
        } else {
            box->reject();
        }
    };
}

// accept() is protected in QFileDialog but public in QDialog. Being virtual, the call through the
// base still runs the file dialog's checks.
TModalDriver::TAnswer TModalDriver::chooseFile(const QString& path) {
    return [path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) return;
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept()
    };
}

TModalDriver::TAnswer TModalDriver::cancelDialog() {
    return [](QWidget* w) {
        if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
    };
}

TModalDriver::TAnswer TModalDriver::typeText(const QString& text) {
    return [text](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        if (!dialog) return;
        dialog->setTextValue(text);
        dialog->accept();
    };
}

TModalDriver::TAnswer TModalDriver::acceptDialog() {
    return [](QWidget* w) {
        if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->accept();
    };
}

// The forms go here, before the driver and the sandbox are destroyed as members, so their folders
// and environment still exist while they close down.
TIdeSession::~TIdeSession() { DestroyForms(); }

void TIdeSession::start(const QStringList& arguments) {
    // The executable is only a path; its folder is where the forms find keywords.txt and the
    // tools.
    CreateForms({sandbox.exePath(), arguments, QDir::currentPath()});
    Form1->show();
}
