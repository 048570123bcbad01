// A report path on the command line means the folder the command was started in, and the program's
// data folder is never a report's target: a report named like the catalogue must not replace it.
#include "CliSupport.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zarnik::test;

namespace {

// Returns an empty array when the file cannot be opened. A report that was never written then
// fails the "%PDF" check, and a missing catalogue file still compares like any other content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ReportPathTest, RelativeReportGoesToTheStartingFolderNeverIntoTheDataFolder)
{
    IsolatedCli cli;
    ASSERT_TRUE(cli.isValid());
    // standIn is the data-folder file that carries the catalogue's name. Its bytes are kept here
    // so the check after the refused run can show they did not change.
    const QString standIn = cli.dataFolder() + QStringLiteral("/zarnik.sqlite");
    const QByteArray catalogueBefore = readAll(standIn);
    // The shared arguments end with "--report", so each run below appends only its report path.
    const QStringList select = {QStringLiteral("select"),
                                QStringLiteral("--catalogue"),
                                QStringLiteral(ZARNIK_BIN_DIR "/zarnik.sqlite"),
                                QStringLiteral("--mode"),
                                QStringLiteral("general"),
                                QStringLiteral("--flow"),
                                QStringLiteral("5000"),
                                QStringLiteral("--pressure"),
                                QStringLiteral("500"),
                                QStringLiteral("--report")};

    // The relative name equals the catalogue's file name. It must resolve against
    // cli.workFolder(), where a PDF is then expected, and not against the data folder.
    const CliRun relative = cli.run(select + QStringList{QStringLiteral("zarnik.sqlite")});
    EXPECT_EQ(relative.exitCode, 0) << relative.err.toStdString();
    EXPECT_TRUE(readAll(cli.workFolder() + QStringLiteral("/zarnik.sqlite")).startsWith("%PDF"));

    // This relative path is expected to land in the data folder, so the run must refuse with exit
    // code 4 and the data-folder message.
    const CliRun intoData = cli.run(select + QStringList{QStringLiteral("../bin/report.pdf")});
    EXPECT_EQ(intoData.exitCode, 4);
    EXPECT_TRUE(intoData.err.contains(QStringLiteral("лежит в папке данных программы")))
        << intoData.err.toStdString();
    EXPECT_EQ(readAll(standIn), catalogueBefore);
    // The data folder must still hold exactly these two entries, which shows no report.pdf was
    // created beside them.
    EXPECT_EQ(QDir(cli.dataFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              (QStringList{QStringLiteral("zarnik-cli"), QStringLiteral("zarnik.sqlite")}));
}
