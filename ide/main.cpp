/*
 * Answers a usage request on the console before any Qt application exists; otherwise it builds the
 * forms, runs the event loop and destroys the forms while the application object is still alive.
 */
#include <QApplication>
#include <QDir>
#include <QIcon>

#include <cstdio>

#include "CommandLine.h"
#include "Forms.h"

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    if (WantsUsage(arguments)) {
        std::fputs(IdeUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    // Start-up moves the current directory; a relative file argument is taken from this one.
    const QString startDir = QDir::currentPath();
    // Qt removes the options it knows itself, so the forms get its list, not the raw one.
    QApplication app(argc, argv);
    InitIdeResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vexo-ide.png")));
    CreateForms({QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1), startDir});
    Form1->show();
    const int status = QApplication::exec();
    DestroyForms();
    return status;
}
