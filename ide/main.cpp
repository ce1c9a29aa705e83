#include <QApplication>
#include <QIcon>

#include "Forms.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InitIdeResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vexo-ide.png")));
    CreateForms({QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1)});
    Form1->show();
    const int status = QApplication::exec();
    DestroyForms();
    return status;
}
