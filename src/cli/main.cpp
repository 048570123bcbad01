// zarnik-cli: the program's calculations without windows, for scripts and checks.
#include "cli/CliSelect.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace {
void usage(QTextStream &err)
{
    err << "usage:\n"
           "  zarnik-cli select [--catalogue FILE] --mode general|pressurization --flow Q --pressure P\n"
           "             [--tab full|static] [--band R] [--series all|NAME,...] [--sizes all|A,...]\n"
           "             [--poles 2,4,6,8] [--phases 1,3] [--report FILE.pdf [--fan NAME]]\n"
           "  zarnik-cli smoke-select [--catalogue FILE] --flow Q --pressure P --temperature T\n"
           "             [--tab static|full] [--class 300|400|600] [--band R] [--series all|NAME,...]\n"
           "             [--sizes ...] [--poles ...] [--report FILE.pdf [--fan NAME]]\n";
}
} // namespace

int main(int argc, char *argv[])
{
    // Runs on machines without a display: the offscreen platform serves the print forms.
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
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        usage(err);
        return 2;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("select"))
        return zarnik::RunCliSelect(args, false, out, err);
    if (command == QLatin1String("smoke-select"))
        return zarnik::RunCliSelect(args, true, out, err);
    usage(err);
    return 2;
}
