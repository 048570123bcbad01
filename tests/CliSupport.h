#pragma once
// Runs of zarnik-cli where it matters where they start and where the program lives: a working
// folder of the test's own, a time limit, and a copy of the program with a throwaway data folder.
#include "TestSupport.h"

namespace zarnik::test {

// The same started in `folder` (relative paths of the arguments mean that folder), given at most
// `timeoutMs` before it counts as hung (and is killed).
CliRun RunZarnikCliIn(const QString &folder, const QStringList &args,
                      const QMap<QString, QString> &environment = {}, int timeoutMs = 30000);

// A copy of zarnik-cli in a temporary folder of its own: its data folder (the folder of the
// executable) is then a throwaway one, so a test of what the program must never write there cannot
// touch the build's catalogue even when the guard is broken.
class IsolatedCli
{
public:
    IsolatedCli();
    bool isValid() const { return m_valid; }
    // The program's data folder: <root>/bin, holding a small stand-in zarnik.sqlite.
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("bin")); }
    // A folder beside it to start the program in (relative paths are resolved against it).
    QString workFolder() const { return m_dir.filePath(QStringLiteral("work")); }
    // Runs the copy in workFolder(), TEMP set to workFolder() as well.
    CliRun run(const QStringList &args, int timeoutMs = 30000) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

} // namespace zarnik::test
