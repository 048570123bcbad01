#include "app/ui/Startup.h"

#include "platform/DataFolder.h"
#include "platform/ui/MessageBoxHandler.h"

#include <QApplication>
#include <QMainWindow>

namespace zarnik {

int RunProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DataFolder::makeCurrent();
    MessageBoxHandler messageBoxes;
    Messages::setHandler(&messageBoxes);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Зарник:"));
    w.showMaximized();
    const int rc = app.exec();
    Messages::setHandler(nullptr);
    return rc;
}

} // namespace zarnik
