// What a schedule run may write and read: only inside the folder the user named (relative to the
// folder the command was started in), never through a link planted there, never into the data
// folder; only regular files of a bounded size are read; what a spreadsheet or a script reads
// back is escaped.
#include "CliSupport.h"
#include "TestPaths.h"
#include "platform/DataFolder.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleRun.h"
#include "schedule/ScheduleSummary.h"
#include "schedule/ui/ScheduleDocuments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// The catalogue sits in the build's binary folder. It is set as the catalogue path for each
// fixture test and passed to the command line with --catalogue.
const QString kCatalogue = QStringLiteral(ZARNIK_BIN_DIR "/zarnik.sqlite");

// An ASSERT_ inside this void helper only returns from the helper. The calling test goes on
// running but is still marked failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Gives empty bytes when the file cannot be opened, so a content comparison fails instead of
// aborting.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parses the CSV, loads its catalogue and runs it. EXPECT_ is used because ASSERT_ cannot be used
// in a function that returns a value. A failed parse or load therefore still reaches RunSchedule.
std::vector<ScheduleResult> runRows(const QByteArray &csv)
{
    const ScheduleParse parse = ParseSchedule(csv);
    EXPECT_TRUE(parse.ok) << parse.error.toStdString();
    ScheduleCatalogue catalogue;
    QString error;
    EXPECT_TRUE(LoadScheduleCatalogue(parse.schedule, &catalogue, &error)) << error.toStdString();
    return RunSchedule(parse.schedule, catalogue);
}

class ScheduleSafetyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        DataFolder::setCataloguePath(kCatalogue);
    }
    // Both paths are cleared so that later tests start with no catalogue or data folder set.
    void TearDown() override
    {
        DataFolder::setCataloguePath(QString());
        DataFolder::setPath(QString());
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ScheduleSafetyTest, WritesOnlyRegularFilesInsideTheFolderAndNeverIntoTheDataFolder)
{
    // The second tag would produce summary.pdf, the same name as the summary document.
    const std::vector<ScheduleResult> results = runRows("tag,kind,flow,pressure\n"
                                                        "П1,general,5000,500\n"
                                                        "summary,general,5000,500\n");
    // The tag that would share a name with the summary is refused, not overwritten by it.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].chosen());
    EXPECT_FALSE(results[1].chosen());
    EXPECT_TRUE(results[1].reason.contains(QStringLiteral("summary.pdf"))) << results[1].reason.toStdString();

    // Links planted in the folder point at files outside it; both stay as they were.
    QDir().mkpath(path(QStringLiteral("out")));
    writeFile(path(QStringLiteral("victim-sheet")), "keep 1");
    writeFile(path(QStringLiteral("victim-summary")), "keep 2");
    // The symbolic links carry the names the run will write: the sheet for П1 and the CSV summary.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("victim-sheet")), path(QStringLiteral("out/П1.pdf"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("victim-summary")), path(QStringLiteral("out/summary.csv"))));
    const ScheduleDocumentsOutcome out = WriteScheduleDocuments(results, path(QStringLiteral("out")));
    EXPECT_EQ(readAll(path(QStringLiteral("victim-sheet"))), "keep 1");
    EXPECT_EQ(readAll(path(QStringLiteral("victim-summary"))), "keep 2");
    // No sheet is written because П1.pdf is a link. Failures come in writing order, sheet first
    // and then summary. summary.pdf had no link, so it is still written as a PDF.
    EXPECT_EQ(out.sheets, 0);
    ASSERT_EQ(out.failures.size(), 2) << out.failures.join('\n').toStdString();
    EXPECT_TRUE(out.failures[0].contains(QStringLiteral("П1.pdf - символическая ссылка")));
    EXPECT_TRUE(out.failures[1].contains(QStringLiteral("summary.csv - символическая ссылка")));
    EXPECT_TRUE(readAll(path(QStringLiteral("out/summary.pdf"))).startsWith("%PDF"));

    // The data folder, a folder inside it, and no folder at all are refused before anything is made.
    DataFolder::setPath(path(QStringLiteral("data")));
    QDir().mkpath(path(QStringLiteral("data")));
    // "out/../data/x" resolves into the data folder, so the check must work on the resolved path,
    // not the text. The empty string stands for no folder at all.
    for (const QString &folder : {path(QStringLiteral("data")), path(QStringLiteral("data/sheets")),
                                  path(QStringLiteral("out/../data/x")), QString()}) {
        const ScheduleDocumentsOutcome refused = WriteScheduleDocuments(results, folder);
        ASSERT_EQ(refused.failures.size(), 1) << folder.toStdString();
        EXPECT_FALSE(refused.failures[0].isEmpty());
    }
    // Each refusal happens before any folder is made, so "data" stays empty and "data/sheets" was
    // never created.
    EXPECT_TRUE(
        QDir(path(QStringLiteral("data"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Cells starting with =, +, -, @ or a tab get a leading apostrophe so a spreadsheet treats them as
// text. A cell that is a whole number such as -5 or +7.5 is left unchanged, and an empty cell
// stays empty.
TEST(ScheduleTextTest, SpreadsheetCellsStayText)
{
    const struct
    {
        const char *cell, *written;
    } cases[] = {{"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
                 {"+1+2", "'+1+2"},
                 {"-2+3", "'-2+3"},
                 {"@SUM(A1)", "'@SUM(A1)"},
                 {"\tП1", "'\tП1"},
                 {"-5", "-5"}, // numbers stay numbers
                 {"+7.5", "+7.5"},
                 {"П-1", "П-1"},
                 {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(SpreadsheetText(QString::fromUtf8(c.cell)), QString::fromUtf8(c.written)) << c.cell;
}

TEST_F(ScheduleSafetyTest, CommandLineResolvesItsPathsInTheStartingFolder)
{
    IsolatedCli cli;
    ASSERT_TRUE(cli.isValid());
    const QString work = cli.workFolder();
    // A tag with a tab and a line break, and one a spreadsheet would run as a formula.
    writeFile(work + QStringLiteral("/s.csv"), "tag,kind,flow,pressure\n"
                                               "\"=1+1\",general,5000,500\n"
                                               "\"A\tB\nC\",general,5000,500\n");
    // A copy of the catalogue's bytes taken before any run, so the check at the end can show it
    // was never rewritten.
    const QByteArray catalogueBefore = readAll(cli.dataFolder() + QStringLiteral("/zarnik.sqlite"));

    // "rel" is resolved against the work folder the command is started in.
    const CliRun relative =
        cli.run({QStringLiteral("schedule"), QStringLiteral("s.csv"), QStringLiteral("--out"),
                 QStringLiteral("rel"), QStringLiteral("--catalogue"), kCatalogue});
    EXPECT_EQ(relative.exitCode, 0) << relative.err.toStdString();
    EXPECT_TRUE(QFile::exists(work + QStringLiteral("/rel/summary.csv")));
    // The sheet's file name keeps the "=" of the tag. Only the CSV cell below gets the apostrophe.
    EXPECT_TRUE(QFile::exists(work + QStringLiteral("/rel/=1+1.pdf")));
    // One system, one line on standard output: header and two systems.
    const QStringList lines = relative.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << relative.out.toStdString();
    // On standard output the tab and line break inside a tag are written as backslash-t and
    // backslash-n. Each system therefore stays on one line, with a real tab between fields.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("A\\tB\\nC\t"))) << lines[2].toStdString();
    const QString csv = QString::fromUtf8(readAll(work + QStringLiteral("/rel/summary.csv")));
    EXPECT_TRUE(csv.contains(QStringLiteral("\n'=1+1,general,"))) << csv.toStdString();

    // "." writes straight into the work folder.
    const CliRun dot = cli.run({QStringLiteral("schedule"), QStringLiteral("s.csv"), QStringLiteral("--out"),
                                QStringLiteral("."), QStringLiteral("--catalogue"), kCatalogue});
    EXPECT_EQ(dot.exitCode, 0) << dot.err.toStdString();
    EXPECT_TRUE(QFile::exists(work + QStringLiteral("/summary.pdf")));

    const CliRun empty =
        cli.run({QStringLiteral("schedule"), QStringLiteral("s.csv"), QStringLiteral("--out"), QString(),
                 QStringLiteral("--catalogue"), kCatalogue});
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_TRUE(empty.err.contains(QStringLiteral("Не задана папка --out"))) << empty.err.toStdString();

    const CliRun intoData =
        cli.run({QStringLiteral("schedule"), QStringLiteral("s.csv"), QStringLiteral("--out"),
                 QStringLiteral("../bin/sheets"), QStringLiteral("--catalogue"), kCatalogue});
    // Seen from the work folder, ../bin/sheets lies inside the command line's data folder. It is
    // refused with exit code 4, while an empty --out gives 2.
    EXPECT_EQ(intoData.exitCode, 4);
    EXPECT_TRUE(intoData.err.contains(QStringLiteral("папка данных программы")))
        << intoData.err.toStdString();
    // Afterwards the data folder holds only the program and the catalogue, and the catalogue's
    // bytes are unchanged, so no run wrote there.
    EXPECT_EQ(QDir(cli.dataFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              (QStringList{QStringLiteral("zarnik-cli"), QStringLiteral("zarnik.sqlite")}));
    EXPECT_EQ(readAll(cli.dataFolder() + QStringLiteral("/zarnik.sqlite")), catalogueBefore);
}

TEST_F(ScheduleSafetyTest, ReadsOnlyBoundedRegularFiles)
{
    // A pipe nobody writes to would block open() forever; a file past the bound would fill the
    // memory. Both are refused at once.
    const QString fifo = path(QStringLiteral("pipe.csv"));
    // Makes a named pipe with owner-only access. mkfifo returns 0 on success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    const ScheduleFileRead fromPipe = ReadScheduleFile(fifo);
    EXPECT_FALSE(fromPipe.opened);
    EXPECT_TRUE(fromPipe.openError.contains(QStringLiteral("это не обычный файл")))
        << fromPipe.openError.toStdString();
    // The command line gets the same pipe, with TEMP pointed at the test folder. Exit code 4 and
    // an elapsed time under the 10000 passed here show that it refused the pipe instead of waiting
    // on it.
    const CliRun cli = RunZarnikCliIn(
        m_dir.path(), {QStringLiteral("schedule"), fifo, QStringLiteral("--out"), QStringLiteral("o")},
        {{QStringLiteral("TEMP"), m_dir.path()}}, 10000);
    EXPECT_EQ(cli.exitCode, 4) << cli.err.toStdString();
    EXPECT_LT(clock.elapsed(), 10000);

    QByteArray big = "tag,kind,flow,pressure\n";
    // The header plus kMaxScheduleBytes bytes goes past the bound by the header's length. The file
    // still opens, and the parse reports the size.
    big += QByteArray(int(kMaxScheduleBytes), 'x');
    writeFile(path(QStringLiteral("big.csv")), big);
    const ScheduleFileRead tooBig = ReadScheduleFile(path(QStringLiteral("big.csv")));
    EXPECT_TRUE(tooBig.opened);
    EXPECT_FALSE(tooBig.parse.ok);
    EXPECT_TRUE(tooBig.parse.error.contains(QStringLiteral("больше 10 МБ")))
        << tooBig.parse.error.toStdString();

    QByteArray many = "tag,kind,flow,pressure\n";
    // i runs from 0 to kMaxScheduleRows inclusive, which gives one row more than the limit. Each
    // ",\n" row is nearly empty, so it is the row count that trips the limit, not the size.
    for (int i = 0; i <= kMaxScheduleRows; ++i)
        many += ",\n";
    const ScheduleParse manyRows = ParseSchedule(many);
    EXPECT_FALSE(manyRows.ok);
    EXPECT_TRUE(manyRows.error.contains(QStringLiteral("больше 100000 систем")))
        << manyRows.error.toStdString();
}
