#include "app/ui/Startup.h"

#include "app/ui/MainWindow.h"
#include "app/ui/SharedWindows.h"
#include "platform/DataFolder.h"
#include "platform/Translations.h"
#include "platform/ui/MessageBoxHandler.h"
#include "platform/ui/ProgramIcon.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

namespace zarnik {

int RunProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallRussianTranslations(&app);
    QApplication::setWindowIcon(ProgramIcon());
    DataFolder::makeCurrent();
    MessageBoxHandler messageBoxes;
    Messages::setHandler(&messageBoxes);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Creating the main window loads the company records and Org.txt; the shared windows come
    // after it, since the report forms take their letterhead from those records.
    QPointer<MainWindow> mainForm = new MainWindow;
    mainForm->setAttribute(Qt::WA_DeleteOnClose);
    CreateSharedWindows(mainForm);
    QApplication::restoreOverrideCursor();

    // Closing the main window ends the program, whatever shared window is still showing.
    QObject::connect(mainForm, &QObject::destroyed, &app, &QCoreApplication::quit);
    // Maximised where a window manager does it; the whole available screen where none does.
    FitWindowToScreen(mainForm, QGuiApplication::primaryScreen()->availableGeometry().size());
    mainForm->showMaximized();
    const int rc = app.exec();
    delete mainForm.data();
    Messages::setHandler(nullptr);
    return rc;
}

} // namespace zarnik
