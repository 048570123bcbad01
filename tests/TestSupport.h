#pragma once
// Small helpers shared by the tests.
#include <QString>
#include <QTemporaryDir>

namespace zarnik::test {

// A temporary folder made the data folder for the lifetime of the object.
class ScopedDataFolder
{
public:
    ScopedDataFolder();
    ~ScopedDataFolder();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Writes a file into the folder (UTF-8 text or raw bytes).
    void writeFile(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
};

// A temporary working folder for the lifetime of the object.
class ScopedWorkFolder
{
public:
    ScopedWorkFolder();
    ~ScopedWorkFolder();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

} // namespace zarnik::test
