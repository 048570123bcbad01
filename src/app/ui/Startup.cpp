#include "app/ui/Startup.h"

#include "app/ui/MainWindow.h"
#include "app/ui/SharedWindows.h"
#include "platform/Translations.h"
#include "platform/ui/MessageBoxHandler.h"
#include "platform/ui/ProgramIcon.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace zarnik {

namespace {

// Makes the shared windows once the frame's client area has been painted for the first time, or
// after a while if it never is (a frame started minimised); whichever comes first does it.
class SharedWindowsAfterFirstPaint : public QObject
{
public:
    explicit SharedWindowsAfterFirstPaint(MainWindow *frame) : QObject(frame), m_frame(frame)
    {
        frame->MdiArea()->viewport()->installEventFilter(this);
        constexpr int kAtTheLatestMs = 1500;
        QTimer::singleShot(kAtTheLatestMs, this, &SharedWindowsAfterFirstPaint::make);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the paint that is starting now reaches the screen first.
            QTimer::singleShot(0, this, &SharedWindowsAfterFirstPaint::make);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void make()
    {
        CreateSharedWindows(m_frame);
        deleteLater();
    }

    MainWindow *m_frame;
};

} // namespace

MainWindow *OpenMainWindow(QApplication &app)
{
    InstallRussianTranslations(&app);
    QApplication::setWindowIcon(ProgramIcon());

    // Creating the main window loads the company records and Org.txt; the shared windows come
    // after it, since the report forms take their letterhead from those records.
    auto *mainForm = new MainWindow;
    mainForm->setAttribute(Qt::WA_DeleteOnClose);
    ConnectSharedWindows(mainForm);
    new SharedWindowsAfterFirstPaint(mainForm);

    // Closing the main window ends the program, whatever shared window is still showing.
    QObject::connect(mainForm, &QObject::destroyed, &app, &QCoreApplication::quit);
    // Maximised where a window manager does it; the whole available screen where none does.
    FitWindowToScreen(mainForm, QGuiApplication::primaryScreen()->availableGeometry().size());
    mainForm->showMaximized();
    return mainForm;
}

int RunProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MessageBoxHandler messageBoxes;
    Messages::setHandler(&messageBoxes);
    QPointer<MainWindow> mainForm = OpenMainWindow(app);
    const int rc = app.exec();
    delete mainForm.data();
    Messages::setHandler(nullptr);
    return rc;
}

} // namespace zarnik
