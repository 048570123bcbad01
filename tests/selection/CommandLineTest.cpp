// zarnik-cli select as a script sees it: the exit code and what lands on standard output and
// standard error, for each way a run can end.
#include "SelectionFixture.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

CliRun RunCli(const QStringList &args, const QString &workFolder)
{
    return RunZarnikCli(args, {{QStringLiteral("TEMP"), workFolder}});
}

// Where a case's arguments name the fixture catalogue, and the nodes the fixture makes in its own
// folder: a report target that is not a regular file must stay what it is. These are never nodes
// of the machine (/dev/null): a broken guard would replace them for every program (tests run as
// root in CI).
const QString kCatalogue = QStringLiteral("{catalogue}");
const QString kDevice = QStringLiteral("{device}");
const QString kPipe = QStringLiteral("{pipe}");

struct ExitCase
{
    const char *what;
    QStringList args;
    bool workFolderUnderAFile; // TEMP names a folder inside a regular file
    int exitCode;
    QStringList inOut; // texts standard output must contain
    QStringList inErr; // texts standard error must contain
    int outLines;      // lines on standard output; -1: any number
};

void PrintTo(const ExitCase &c, std::ostream *os)
{
    *os << c.what;
}

QStringList selectArgs(const QStringList &extra, const QString &catalogue = kCatalogue)
{
    return QStringList{QStringLiteral("select"),   QStringLiteral("--catalogue"), catalogue,
                       QStringLiteral("--mode"),   QStringLiteral("general"),     QStringLiteral("--flow"),
                       QStringLiteral("5000"),     QStringLiteral("--pressure"),  QStringLiteral("500"),
                       QStringLiteral("--series"), QStringLiteral("ТН")} +
           extra;
}

class CommandLineExitTest : public ::testing::TestWithParam<ExitCase>
{
protected:
    void SetUp() override
    {
        // Thirty fans that all pass at 5000 m3/h / 500 Pa, one of them 2-pole: leaving the 2-pole
        // fans out keeps the run at the 29 a chooser can list.
        std::vector<FanRecord> fans(29, MakeFan(QStringLiteral("ТН 5"), 500, 4, true, 900, 8000));
        fans.push_back(MakeFan(QStringLiteral("ТН 5"), 500, 2, true, 900, 8000));
        ASSERT_TRUE(WriteCatalogue(data.filePath(QStringLiteral("zarnik.sqlite")), fans));
        ASSERT_TRUE(regularFile.open());
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe()).constData(), 0600), 0);
        // A copy of the null device, where the machine lets a root test make one.
        if (geteuid() != 0)
            noDevice = QStringLiteral("making a device node needs root");
        else if (mknod(QFile::encodeName(device()).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            noDevice = QStringLiteral("mknod: ") + QString::fromLocal8Bit(strerror(errno));
    }
    QString device() const { return nodes.filePath(QStringLiteral("device.pdf")); }
    QString pipe() const { return nodes.filePath(QStringLiteral("pipe.pdf")); }
    QTemporaryDir data, work, nodes;
    QTemporaryFile regularFile;
    QString noDevice; // why no device could be made
};

// The node's type as stat sees it, 0 when there is none.
mode_t nodeType(const QString &path)
{
    struct stat st
    {
    };
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

TEST_P(CommandLineExitTest, ExitCodeAndMessages)
{
    const ExitCase &c = GetParam();
    if (c.args.contains(kDevice) && !noDevice.isEmpty())
        GTEST_SKIP() << noDevice.toStdString();
    const auto placed = [&](QStringList texts) {
        texts.replaceInStrings(kCatalogue, data.filePath(QStringLiteral("zarnik.sqlite")));
        texts.replaceInStrings(kDevice, device());
        texts.replaceInStrings(kPipe, pipe());
        return texts;
    };
    const QStringList args = placed(c.args);
    const QString workFolder =
        c.workFolderUnderAFile ? regularFile.fileName() + QStringLiteral("/sub") : work.path();
    const CliRun run = RunCli(args, workFolder);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.err.toStdString();
    for (const QString &text : c.inOut)
        EXPECT_TRUE(run.out.contains(text)) << c.what << ": no \"" << text.toStdString() << "\" in\n"
                                            << run.out.toStdString();
    for (const QString &text : placed(c.inErr))
        EXPECT_TRUE(run.err.contains(text)) << c.what << ": no \"" << text.toStdString() << "\" in\n"
                                            << run.err.toStdString();
    if (c.outLines >= 0) {
        EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), c.outLines) << c.what;
    }
    EXPECT_EQ(nodeType(pipe()), mode_t(S_IFIFO)) << c.what;
    if (noDevice.isEmpty()) {
        EXPECT_EQ(nodeType(device()), mode_t(S_IFCHR)) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineExitTest,
    ::testing::Values(
        ExitCase{"thirty fans accepted",
                 selectArgs({}),
                 false,
                 3,
                 {},
                 {QStringLiteral("Отобрано свыше 30 вариантов !!! Уменьшите диапазон подбора или количество "
                                 "отмеченных серий вентиляторов!\n")},
                 0},
        // One header line and one line per fan.
        ExitCase{"twenty-nine fans accepted",
                 selectArgs({QStringLiteral("--poles"), QStringLiteral("4,6,8")}),
                 false,
                 0,
                 {QStringLiteral("Наименование\t"), QStringLiteral("\nТН 5-4-3\t")},
                 {},
                 30},
        ExitCase{"catalogue file missing",
                 selectArgs({}, QStringLiteral("{catalogue}.missing/x.sqlite")),
                 false,
                 4,
                 {},
                 {QStringLiteral("Не удается открыть каталог вентиляторов: {catalogue}.missing/x.sqlite")},
                 0},
        ExitCase{"working folder cannot be made",
                 selectArgs({}),
                 true,
                 4,
                 {},
                 {QStringLiteral("Не удается создать рабочие таблицы: ")},
                 0},
        ExitCase{"unknown option",
                 {QStringLiteral("select"), QStringLiteral("--bogus")},
                 false,
                 2,
                 {},
                 {QStringLiteral("Неизвестный или неполный параметр: --bogus")},
                 0},
        ExitCase{"help of a command",
                 {QStringLiteral("select"), QStringLiteral("--help")},
                 false,
                 0,
                 {QStringLiteral("--flow"), QStringLiteral("--catalogue")},
                 {},
                 -1},
        // Lists are whole or refused, never run on the part that reads.
        ExitCase{"poles with a word",
                 selectArgs({QStringLiteral("--poles"), QStringLiteral("2,abc")}),
                 false,
                 2,
                 {},
                 {QStringLiteral("--poles: полюсность через запятую из 2, 4, 6, 8")},
                 0},
        ExitCase{"empty phases",
                 selectArgs({QStringLiteral("--phases"), QString()}),
                 false,
                 2,
                 {},
                 {QStringLiteral("--phases: количество фаз через запятую из 1, 3")},
                 0},
        ExitCase{"sizes with a word",
                 selectArgs({QStringLiteral("--sizes"), QStringLiteral("450,abc")}),
                 false,
                 2,
                 {},
                 {QStringLiteral("--sizes: all или типоразмеры через запятую, например 450,500")},
                 0},
        // A report is written only to a regular file or a new one; a device stays a device and a
        // pipe a pipe.
        ExitCase{
            "report to a device",
            selectArgs({QStringLiteral("--poles"), QStringLiteral("4"), QStringLiteral("--report"), kDevice}),
            false,
            4,
            {QStringLiteral("ТН 5-4-3\t")},
            {QStringLiteral("Не удается записать печатную форму в файл: ") + kDevice},
            30},
        ExitCase{
            "report to a pipe",
            selectArgs({QStringLiteral("--poles"), QStringLiteral("4"), QStringLiteral("--report"), kPipe}),
            false,
            4,
            {QStringLiteral("ТН 5-4-3\t")},
            {QStringLiteral("Не удается записать печатную форму в файл: ") + kPipe},
            30},
        ExitCase{"no command",
                 {},
                 false,
                 2,
                 {},
                 {QStringLiteral("zarnik-cli COMMAND"),
                  QStringLiteral("  select: подбор вентиляторов общего назначения и подпора\n"),
                  QStringLiteral("  smoke-select: подбор вентиляторов дымоудаления\n")},
                 0}));

// Above 400 °C the command line asks for the 400 °C execution as the window does, unless a class
// is given: a fan rated for 300 °C only is never offered for hotter smoke.
TEST(CommandLineSmokeTest, HotSmokeAsksForTheFourHundredClass)
{
    QTemporaryDir data, work;
    FanRecord cold = MakeFan(QStringLiteral("КРОД 5"), 500, 4, true, 2000, 8000);
    cold.Stoikost300 = true;
    FanRecord hot = MakeFan(QStringLiteral("КРОД 5,6"), 560, 4, true, 2000, 8000);
    hot.Stoikost300 = hot.Stoikost400 = true;
    ASSERT_TRUE(WriteCatalogue(data.filePath(QStringLiteral("zarnik.sqlite")), {}, {cold, hot}));
    const QStringList args = {QStringLiteral("smoke-select"),
                              QStringLiteral("--catalogue"),
                              data.filePath(QStringLiteral("zarnik.sqlite")),
                              QStringLiteral("--flow"),
                              QStringLiteral("5000"),
                              QStringLiteral("--pressure"),
                              QStringLiteral("300"),
                              QStringLiteral("--band"),
                              QStringLiteral("30")};
    auto names = [&](const QStringList &extra) {
        const CliRun run = RunCli(args + extra, work.path());
        QStringList listed;
        for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1))
            listed << line.section(QLatin1Char('\t'), 0, 0);
        return listed;
    };
    EXPECT_EQ(names({QStringLiteral("--temperature"), QStringLiteral("400")}).size(), 2);
    EXPECT_EQ(names({QStringLiteral("--temperature"), QStringLiteral("401")}),
              QStringList{QStringLiteral("КРОД 5,6ДУ-4")});
    EXPECT_EQ(names({QStringLiteral("--temperature"), QStringLiteral("450"), QStringLiteral("--class"),
                     QStringLiteral("300")})
                  .size(),
              2);
}

} // namespace
