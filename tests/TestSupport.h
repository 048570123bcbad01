#pragma once
// Small helpers shared by the tests.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zarnik::test {

// The two lines the program shows under an entry it cannot read as a number: which decimal
// separator to use, and where the operating system sets it.
inline const QString kBadNumberHint1 =
    QStringLiteral(" В десятичной записи числа используйте \".\" или \",\" взависимости "
                   "от настройки вашей Операционной Системы! ");
inline const QString kBadNumberHint2 =
    QStringLiteral(" Разделитель (допустим \",\") можно указать в Пуск/Настройка/Панель управления/Язык и "
                   "стандарты/Числа/Разделитель целой и дробной части числа! ");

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

// One run of the built zarnik-cli: its exit code (-1 when it did not end normally within 30 s)
// and what it wrote, read as UTF-8.
struct CliRun
{
    int exitCode = -1;
    QString out, err;
};
// `environment` is added to the test's own environment (e.g. TEMP, LC_ALL); without a TEMP of its
// own the run works in the test's working folder.
CliRun RunZarnikCli(const QStringList &args, const QMap<QString, QString> &environment = {});
// zarnik-cli as a script runs it under LC_ALL=C.UTF-8, so that its output does not depend on the
// locale of the machine running the tests.
CliRun RunZarnikCliUtf8(const QStringList &args);

} // namespace zarnik::test
