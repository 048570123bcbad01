#include "app/ui/Startup.h"

#include "app/ui/MainWindow.h"
#include "app/ui/SharedWindows.h"
#include "platform/Translations.h"
#include "platform/ui/MessageBoxHandler.h"
#include "platform/ui/ProgramIcon.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <cstdio>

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

std::optional<ProgramOptions> ParseProgramOptions(const QStringList &arguments, QString *message,
                                                  bool *helpAsked)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Зарник: подбор вентиляторов и расчеты систем вентиляции и дымоудаления."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Показать эту справку."));
    const QCommandLineOption allCommands(
        QStringLiteral("all-commands"),
        QStringLiteral("Показать в меню все команды: скрытые расчеты, ТОРН, описания методик и помощь."));
    parser.addOption(help);
    parser.addOption(allCommands);
    *helpAsked = false;
    if (!parser.parse(arguments)) {
        *message = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(help)) {
        *helpAsked = true;
        *message = parser.helpText();
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *message = QStringLiteral("Лишний аргумент: ") + parser.positionalArguments().constFirst();
        return std::nullopt;
    }
    ProgramOptions options;
    options.allCommands = parser.isSet(allCommands);
    return options;
}

int RunProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QString message;
    bool helpAsked = false;
    const std::optional<ProgramOptions> options = ParseProgramOptions(app.arguments(), &message, &helpAsked);
    if (!options) {
        std::fprintf(helpAsked ? stdout : stderr, "%s\n", message.toUtf8().constData());
        return helpAsked ? 0 : 2;
    }
    MessageBoxHandler messageBoxes;
    Messages::setHandler(&messageBoxes);
    QPointer<MainWindow> mainForm = OpenMainWindow(app);
    if (options->allCommands)
        mainForm->setAllCommandsShown(true);
    const int rc = app.exec();
    delete mainForm.data();
    Messages::setHandler(nullptr);
    return rc;
}

} // namespace zarnik
