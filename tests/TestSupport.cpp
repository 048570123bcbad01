#include "TestSupport.h"
#include "TestPaths.h"

#include <QProcess>

#include "platform/DataFolder.h"
#include "platform/WorkFolder.h"

#include <QFile>

namespace zarnik::test {

ScopedDataFolder::ScopedDataFolder()
{
    DataFolder::setPath(m_dir.path());
}

ScopedDataFolder::~ScopedDataFolder()
{
    DataFolder::setPath(QString());
}

void ScopedDataFolder::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile f(m_dir.filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

ScopedWorkFolder::ScopedWorkFolder() : m_previous(WorkFolder::path())
{
    WorkFolder::setPath(m_dir.path());
}

ScopedWorkFolder::~ScopedWorkFolder()
{
    WorkFolder::setPath(m_previous);
}

CliRun RunZarnikCli(const QStringList &args, const QMap<QString, QString> &environment)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The run's working tables go to the test's own folder, never to the machine's TEMP (where a
    // designer's own tables may lie).
    env.insert(QStringLiteral("TEMP"), WorkFolder::path());
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"), args);
    CliRun run;
    if (!cli.waitForFinished(30000) || cli.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = cli.exitCode();
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

CliRun RunZarnikCliUtf8(const QStringList &args)
{
    return RunZarnikCli(args, {{QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")}});
}

} // namespace zarnik::test
