/*
 * Lets tests point the program's data and working folders at temporary directories and run the
 * built command-line program. ScopedDataFolder and ScopedWorkFolder change the global folder paths
 * for their own lifetime. runProgram starts the program with the current work folder as TEMP,
 * waits for it and collects its output. RunZarnikCli and RunZarnikCliIn run the binary from the
 * build folder. IsolatedCli runs its own copy of that binary next to a throwaway data folder.
 */
#include "TestSupport.h"
#include "CliSupport.h"
#include "TestPaths.h"

#include <QProcess>

#include "platform/DataFolder.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QFile>

namespace zarnik::test {

ScopedDataFolder::ScopedDataFolder()
{
    DataFolder::setPath(m_dir.path());
}

ScopedDataFolder::~ScopedDataFolder()
{
    // Reset to an empty path, not to what was set before, unlike ScopedWorkFolder.
    DataFolder::setPath(QString());
}

void ScopedDataFolder::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile f(m_dir.filePath(name));
    // A file that cannot be opened is skipped without failing the test.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// The previous path is captured in the initializer, before the constructor body replaces it.
ScopedWorkFolder::ScopedWorkFolder() : m_previous(WorkFolder::path())
{
    WorkFolder::setPath(m_dir.path());
}

ScopedWorkFolder::~ScopedWorkFolder()
{
    WorkFolder::setPath(m_previous);
}

namespace {

CliRun runProgram(const QString &program, const QString &folder, const QStringList &args,
                  const QMap<QString, QString> &environment, int timeoutMs)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The run's working tables go to the test's own folder, never to the machine's TEMP (where a
    // designer's own tables may lie).
    env.insert(QStringLiteral("TEMP"), WorkFolder::path());
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    cli.setProcessEnvironment(env);
    if (!folder.isEmpty())
        cli.setWorkingDirectory(folder);
    cli.start(program, args);
    CliRun run;
    // On a timeout or a crash the process is killed and the default CliRun is returned: exitCode
    // -1 and empty output.
    if (!cli.waitForFinished(timeoutMs) || cli.exitStatus() != QProcess::NormalExit) {
        cli.kill();
        cli.waitForFinished(5000);
        return run;
    }
    run.exitCode = cli.exitCode();
    // Output is read only after the process has ended, so all of it is still buffered.
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

} // namespace

CliRun RunZarnikCli(const QStringList &args, const QMap<QString, QString> &environment)
{
    // The default 30000 ms limit applies.
    return RunZarnikCliIn(QString(), args, environment);
}

CliRun RunZarnikCliIn(const QString &folder, const QStringList &args,
                      const QMap<QString, QString> &environment, int timeoutMs)
{
    return runProgram(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"), folder, args, environment, timeoutMs);
}

IsolatedCli::IsolatedCli()
{
    const QDir root(m_dir.path());
    // The && chain stops at the first failing step; QFile::copy also fails if the target file
    // already exists.
    m_valid = m_dir.isValid() && root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("work")) &&
              QFile::copy(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"),
                          dataFolder() + QStringLiteral("/zarnik-cli"));
    QFile stand(dataFolder() + QStringLiteral("/zarnik.sqlite"));
    m_valid = m_valid && stand.open(QIODevice::WriteOnly) && stand.write("stand-in catalogue") > 0;
}

CliRun IsolatedCli::run(const QStringList &args, int timeoutMs) const
{
    // TEMP is given explicitly so it points at this copy's work folder, whatever
    // WorkFolder::path() currently holds.
    return runProgram(dataFolder() + QStringLiteral("/zarnik-cli"), workFolder(), args,
                      {{QStringLiteral("TEMP"), workFolder()}}, timeoutMs);
}

CliRun RunZarnikCliUtf8(const QStringList &args)
{
    return RunZarnikCli(args, {{QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")}});
}

} // namespace zarnik::test
