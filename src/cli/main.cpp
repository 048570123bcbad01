// zarnik-cli: the program's calculations without windows, for scripts and checks.
#include "cli/Command.h"
#include "common/Calculation.h"
#include "platform/UserFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

void usage(QTextStream &stream)
{
    stream
        << "usage: zarnik-cli COMMAND [options]   (zarnik-cli COMMAND --help for its options)\n\ncommands:\n";
    for (const zarnik::CliCommand &c : zarnik::CliCommands())
        stream << "  " << c.name << ": " << c.summary << "\n      zarnik-cli " << c.name << ' ' << c.usage
               << '\n';
    stream.flush();
}

// The print forms are widgets: a run that writes one needs the widget stack, on the offscreen
// platform when the machine has no display.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char *argv[], bool widgets)
{
    if (!widgets)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt warns on every start when the runtime folder is not set (scripts, cron, CI); give it one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray runtime =
            QDir::tempPath().toUtf8() + "/zarnik-runtime-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromUtf8(runtime));
        QFile::setPermissions(QString::fromUtf8(runtime),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    // A reader that closes the pipe early (| head) must not kill a run that still has a report
    // to write.
    std::signal(SIGPIPE, SIG_IGN);
    // Arguments are kept byte for byte: a file name that is not valid UTF-8 (a cp1251 name from a
    // Windows archive) still opens the file it names.
    QStringList raw;
    for (int i = 1; i < argc; ++i)
        raw << zarnik::FileNameFromBytes(QByteArray(argv[i]));
    const zarnik::CliCommand *command = nullptr;
    if (!raw.isEmpty()) {
        for (const zarnik::CliCommand &c : zarnik::CliCommands()) {
            if (c.name == raw.first())
                command = &c;
        }
    }
    const QStringList args = raw.mid(1);
    const auto app = makeApplication(argc, argv, command && command->needsWidgets(args));
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!command) {
        const bool help =
            !raw.isEmpty() && (raw.first() == QLatin1String("--help") || raw.first() == QLatin1String("-h") ||
                               raw.first() == QLatin1String("help"));
        usage(help ? out : err);
        return help ? zarnik::ExitCode(zarnik::CalcStatus::Done)
                    : zarnik::ExitCode(zarnik::CalcStatus::Refused);
    }
    return command->run(args, out, err);
}
