// The selection under attack: failing disks, runs started together, damaged catalogues, duties at
// the edge of the arithmetic. Each case is the smallest fixture that shows the fault.
#include "SelectionFixture.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include "catalogue/CatalogueDb.h"
#include "catalogue/SqlValues.h"
#include "catalogue/WorkingTables.h"
#include "common/NumberFormat.h"
#include "platform/DataFolder.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/WorkFolder.h"
#include "selection/SelectionInput.h"
#include "selection/SelectionRun.h"
#include "selection/ui/SelectionWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <sys/resource.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// These are used as damaged cell values, as prices read from bad cells, and as inputs to the
// rounding checks.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Crosses the system curve of 5000 m3/h / 500 Pa inside the 15 % band.
FanRecord goodFan(const QString &name, int D = 500)
{
    // The D parameter lets callers build otherwise identical fans that differ in that value. The
    // large-catalogue test passes 500 + row so that written rows can be told apart.
    return MakeFan(name, D, 4, true, 900, 8000);
}

// Lies below the system curve everywhere in the band: a candidate that is never accepted.
FanRecord weakFan(const QString &name)
{
    // Fills catalogues with rows that are written to Razmchek.db as candidates but never reach
    // RAZMDIAP.db. In the second run below, one good fan and two of these give "Razmchek.db: 3"
    // but only the good name in RAZMDIAP.db.
    return MakeFan(name, 900, 4, true, 300, 8000);
}

// The band of 15 matches the duty that goodFan is built to cross. Other fields keep their
// defaults. An empty series list makes the run refuse, as the "no series checked" case expects.
SelectionRequest request(const QStringList &series)
{
    SelectionRequest r;
    r.Qd = 5000;
    r.Pd = 500;
    r.band = 15;
    r.checkedSeries = series;
    return r;
}

// Resolves a working-table name against WorkFolder::path(), the same folder that leftovers()
// lists.
QString workFile(const QString &name)
{
    return WorkFolder::filePath(name);
}

// Displayed names in RAZMDIAP and the row count of Razmchek, or "missing" for a file that is not
// there.
QString tablesOnDisk()
{
    // isSymLink is checked first because QFileInfo::exists follows links and reports false for a
    // dangling one. Such a link is therefore read, and its read error is shown instead of
    // "missing".
    auto describe = [](const QString &name, bool names) {
        const QString path = workFile(name);
        if (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path))
            return name + QStringLiteral(": missing");
        QString error;
        // A read error replaces the listing, so an unreadable or half-written table yields text
        // that matches none of the expected strings.
        const std::vector<FanRecord> rows = ReadWorkingTable(path, WorkingLayout::General, &error);
        if (!error.isEmpty())
            return name + QStringLiteral(": ") + error;
        QStringList out;
        for (const FanRecord &r : rows)
            out << r.Name;
        // Razmchek.db is summarised by its row count and RAZMDIAP.db by its names. For example,
        // one accepted "ТН 5" run gives "Razmchek.db: 1 RAZMDIAP.db: ТН 5-4-3", which is
        // kFirstRun.
        return name + QStringLiteral(": ") +
               (names ? out.join(QLatin1Char(',')) : QString::number(rows.size()));
    };
    return describe(QStringLiteral("Razmchek.db"), false) + QLatin1Char(' ') +
           describe(QStringLiteral("RAZMDIAP.db"), true);
}

// Files a run leaves in the working folder besides the two tables (temporary files, locks).
QStringList leftovers()
{
    // Hidden and System are included so journals, lock files and dot files also count.
    // NoDotAndDotDot keeps "." and ".." out.
    QStringList names =
        QDir(WorkFolder::path())
            .entryList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
    // Only the two tables are removed; any other entry a run left behind stays in the result.
    names.removeAll(QStringLiteral("Razmchek.db"));
    names.removeAll(QStringLiteral("RAZMDIAP.db"));
    return names;
}

// Makes every file this process writes stop at `bytes`, as a full disk would: writes past it fail
// instead of raising SIGXFSZ.
class ScopedFileSizeLimit
{
public:
    // The previous limit is read first so the destructor can restore both the soft and the hard
    // value. Only rlim_cur is lowered, which leaves the hard limit in place for the restore. With
    // SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process,
    // which is the signal's default action.
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is restored before the old handler is put back, so no write can exceed the limit
    // while the default action is active again.
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    // Holds both the soft and the hard limit as getrlimit returned them.
    rlimit m_previous{};
    // The handler std::signal returned when SIGXFSZ was set to be ignored.
    void (*m_handler)(int) = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The two working tables always belong to one run.

struct WorkingFilesCase
{
    // A label streamed into every failed expectation of the case.
    const char *what;
    std::function<void(const QString &folder)> prepare; // before the second run
    int candidates;                                     // rows of the second run's catalogue
    // When false, the second run gets an empty series list and is refused before any table is
    // written.
    bool checkSeries;
    // When true, a 64 KiB file-size limit is in force for the second run only.
    bool fullDisk;
    // The status expected from the second run.
    CalcStatus status;
    const char *failedFile; // the working file a failure message names
    const char *onDisk;     // tablesOnDisk() after the second run
};

// Each case runs a known first selection, then a second one that may be disturbed, and checks that
// the two tables still come from a single run.
class WorkingFilesTest : public ::testing::TestWithParam<WorkingFilesCase>
{
};

// The first run writes one candidate and accepts it. The second writes three candidates (one good
// and two weak fans) and accepts only the good one. kNoTables means both files are absent.
const char *const kFirstRun = "Razmchek.db: 1 RAZMDIAP.db: ТН 5-4-3";
const char *const kSecondRun = "Razmchek.db: 3 RAZMDIAP.db: ГОМС 5-4-3";
const char *const kNoTables = "Razmchek.db: missing RAZMDIAP.db: missing";

TEST_P(WorkingFilesTest, NeverAMixOfTwoRuns)
{
    const WorkingFilesCase &c = GetParam();
    // work.path() is the folder the prepare hooks change and where target.db must never appear.
    ScopedWorkFolder work;
    // A successful first run gives a known pair of tables, so any mix with the second run shows up
    // as a mismatch.
    ASSERT_EQ(RunSelection(request({QStringLiteral("ТН")}), {goodFan(QStringLiteral("ТН 5"))}).status,
              CalcStatus::Done);
    ASSERT_EQ(tablesOnDisk(), QString::fromUtf8(kFirstRun));

    // The second catalogue holds one good fan followed by candidates - 1 weak fans. For example,
    // candidates = 3 gives three rows, which is the "Razmchek.db: 3" in kSecondRun. The 400-row
    // case is meant to make writing Razmchek.db fail under the limit.
    std::vector<FanRecord> second = {goodFan(QStringLiteral("ГОМС 5"))};
    for (int i = 1; i < c.candidates; ++i)
        second.push_back(weakFan(QStringLiteral("ГОМС 9")));
    // prepare runs after the first run, so it acts on the tables that run left.
    if (c.prepare)
        c.prepare(work.path());
    SelectionOutcome o;
    {
        // The optional confines the limit to this block. It is lifted at the closing brace, so
        // only the second run writes under it.
        std::optional<ScopedFileSizeLimit> limit;
        // 64 * 1024 = 65536 bytes per file written by this process.
        if (c.fullDisk)
            limit.emplace(64 * 1024);
        o = RunSelection(request(c.checkSeries ? QStringList{QStringLiteral("ГОМС")} : QStringList{}),
                         second);
    }
    EXPECT_EQ(o.status, c.status) << c.what << ": " << o.messages.join('\n').toStdString();
    // A failure must yield exactly one message, and it must start with the native path of the
    // table that could not be written.
    if (c.failedFile) {
        ASSERT_EQ(o.messages.size(), 1) << c.what;
        EXPECT_TRUE(
            o.messages[0].startsWith(QStringLiteral("Ошибка записи в рабочую таблицу: ") +
                                     QDir::toNativeSeparators(workFile(QString::fromLatin1(c.failedFile)))))
            << c.what << ": " << o.messages[0].toStdString();
    }
    // A failed second run must leave either the first run's pair (disk full) or no tables at all
    // (blocked move), never one table from each run.
    EXPECT_EQ(tablesOnDisk(), QString::fromUtf8(c.onDisk)) << c.what;
    // Nothing was written through a link, and no temporary file or lock stays behind.
    EXPECT_FALSE(QFileInfo::exists(QDir(work.path()).filePath(QStringLiteral("target.db")))) << c.what;
    // The journal directory is created by the blocked-move case itself, so it is excused; anything
    // else left behind means a temporary file or lock was not cleaned up.
    QStringList rest = leftovers();
    rest.removeAll(QStringLiteral("RAZMDIAP.db-journal")); // the blocker of one case
    EXPECT_TRUE(rest.isEmpty()) << c.what << ": " << rest.join(' ').toStdString();
}

// In the blocked-move case the journal path is a non-empty directory, so the run fails on
// RAZMDIAP.db and both tables end up gone. In the link case, both names point at a target.db that
// does not exist; the run must replace the links, and target.db must not be created through them.
INSTANTIATE_TEST_SUITE_P(
    Table, WorkingFilesTest,
    ::testing::Values(WorkingFilesCase{"the disk fills up while the candidates are written", nullptr, 400,
                                       true, true, CalcStatus::Failure, "Razmchek.db", kFirstRun},
                      WorkingFilesCase{"no series checked: refused before the tables are touched", nullptr, 3,
                                       false, false, CalcStatus::Refused, nullptr, kFirstRun},
                      WorkingFilesCase{"the accepted table cannot be moved into place",
                                       [](const QString &folder) {
                                           // A folder where SQLite's journal would be cannot be cleared away.
                                           QDir(folder).mkpath(QStringLiteral("RAZMDIAP.db-journal/blocker"));
                                       },
                                       3, true, false, CalcStatus::Failure, "RAZMDIAP.db", kNoTables},
                      WorkingFilesCase{"broken symbolic links are replaced, never followed",
                                       [](const QString &folder) {
                                           // The folder is the one the test's ScopedWorkFolder
                                           // provides, where the first run's tables already exist.
                                           const QDir dir(folder);
                                           for (const char *name : {"Razmchek.db", "RAZMDIAP.db"}) {
                                               // The existing table is removed first because
                                               // QFile::link returns false when a file with the
                                               // link's name already exists.
                                               QFile::remove(dir.filePath(QString::fromLatin1(name)));
                                               // Each link points at target.db, which is never
                                               // created, so both links dangle when the second run
                                               // starts.
                                               QFile::link(dir.filePath(QStringLiteral("target.db")),
                                                           dir.filePath(QString::fromLatin1(name)));
                                           }
                                       },
                                       3, true, false, CalcStatus::Done, nullptr, kSecondRun}));

// ---------------------------------------------------------------------------------------------
// Runs started together share the working folder.

QProcessEnvironment environmentWithTemp(const QString &temp)
{
    // The rest of the environment is kept and only TEMP is overridden. The tests then read the
    // tables through WorkFolder::path() in this process, so they rely on the child placing its
    // working folder by TEMP the same way.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TEMP"), temp);
    return env;
}

TEST(ConcurrentRunsTest, EightCommandLineRunsAtOnceAllSucceed)
{
    // The catalogue lies in the scoped data folder and is passed to each run with "--catalogue".
    ScopedDataFolder data;
    const QString catalogue = data.filePath(QStringLiteral("zarnik.sqlite"));
    // Two fans that meet the duty, in two series, and one that never does. This produces three
    // candidates and two accepted fans.
    ASSERT_TRUE(WriteCatalogue(catalogue, {goodFan(QStringLiteral("ТН 5")), weakFan(QStringLiteral("ТН 9")),
                                           goodFan(QStringLiteral("ГОМС 5"))}));
    ScopedWorkFolder temp;
    // All eight processes are started before any is waited on, so their runs overlap in the one
    // working folder.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < 8; ++i) {
        auto cli = std::make_unique<QProcess>();
        cli->setProcessEnvironment(environmentWithTemp(temp.path()));
        cli->start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"),
                   {QStringLiteral("select"), QStringLiteral("--catalogue"), catalogue,
                    QStringLiteral("--mode"), QStringLiteral("general"), QStringLiteral("--flow"),
                    QStringLiteral("5000"), QStringLiteral("--pressure"), QStringLiteral("500")});
        runs.push_back(std::move(cli));
    }
    for (auto &cli : runs) {
        // Each process gets up to 60 s; a process that is still running fails the test here.
        ASSERT_TRUE(cli->waitForFinished(60000));
        EXPECT_EQ(cli->exitCode(), 0) << cli->readAllStandardError().toStdString();
        // Every run must print the same number of lines, whatever the other runs did to the shared
        // tables.
        EXPECT_EQ(QString::fromUtf8(cli->readAllStandardOutput()).count(QLatin1Char('\n')), 3);
    }
    // The final pair must be one complete run's result: three candidates and both accepted fans,
    // with ГОМС listed before ТН.
    EXPECT_EQ(tablesOnDisk(), QStringLiteral("Razmchek.db: 3 RAZMDIAP.db: ГОМС 5-4-3,ТН 5-4-3"));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST(ConcurrentRunsTest, BusyTablesAreReportedAfterABoundedWait)
{
    ScopedWorkFolder work;
    // This second lock object is taken before the run, so RunSelection finds the working tables
    // busy.
    WorkingTablesLock other;
    ASSERT_TRUE(other.lock(nullptr));
    // A 300 ms wait keeps the test short. It is set back to 0 straight after the run.
    WorkingTablesLock::setTimeoutForTests(300);
    QElapsedTimer clock;
    clock.start();
    const SelectionOutcome o =
        RunSelection(request({QStringLiteral("ТН")}), {goodFan(QStringLiteral("ТН 5"))});
    WorkingTablesLock::setTimeoutForTests(0);
    // A bound of 5 s shows that the wait ends on its own timeout and does not hang.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(o.status, CalcStatus::Failure);
    // The expected text says 1 s even though the wait was shortened to 300 ms, so the message
    // wording does not follow the test timeout.
    EXPECT_EQ(o.messages, QStringList{QStringLiteral("Рабочие таблицы в папке %1 заняты другим подбором "
                                                     "вентиляторов дольше 1 с. Повторите подбор позже.")
                                          .arg(QDir::toNativeSeparators(WorkFolder::path()))});
    // Nothing ran in this fresh folder before, and the refused run created no tables.
    EXPECT_EQ(tablesOnDisk(), QString::fromUtf8(kNoTables));
}

// ---------------------------------------------------------------------------------------------
// A curve with a damaged point among its used points is never accepted and never drawn.

struct DamagedCellCase
{
    const char *what;
    // The numbered razmkvm column to overwrite; the same number indexes FanRecord::cells below.
    int column;
    QVariant value;
    // Whether the damaged fan is still expected among the accepted ones.
    bool accepted;
};

class DamagedCurveTest : public ::testing::TestWithParam<DamagedCellCase>
{
};

TEST_P(DamagedCurveTest, OnlyWholeCurvesCount)
{
    const DamagedCellCase &c = GetParam();
    ScopedDataFolder data;
    ScopedWorkFolder work;
    // The catalogue is written to the data folder so that the run reads it from there.
    const QString path = data.filePath(QStringLiteral("zarnik.sqlite"));
    // Two fans that both meet the duty; the second gets the damaged cell (its curve has 9 points).
    ASSERT_TRUE(
        WriteCatalogue(path, {goodFan(QStringLiteral("ТН 5")), goodFan(QStringLiteral("ТН 6"), 630)}));
    {
        // A separately named connection avoids clashing with the catalogue's own connection. The
        // inner block destroys db and q before removeDatabase, which Qt requires to drop the
        // connection without it still being in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Column names are numbers, so they are quoted as identifiers. rowid 2 is the second fan
        // written, ТН 6.
        ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE razmkvm SET \"%1\" = ? WHERE rowid = 2").arg(c.column)));
        q.bindValue(0, c.value);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));

    // This overload gets no rows, so the run reads the damaged file. CloseCatalogue then releases
    // it before the scoped folders go.
    const SelectionOutcome o = RunSelection(request({QStringLiteral("ТН")}));
    CloseCatalogue();
    ASSERT_EQ(o.status, CalcStatus::Done) << c.what << o.messages.join('\n').toStdString();
    QStringList names;
    for (const AcceptedFan &f : o.fans)
        names << f.name;
    // The fan built with 630 is listed as "ТН 6,3-4-3". A damaged used point removes only that
    // fan, never the whole result.
    EXPECT_EQ(names, c.accepted ? QStringList({QStringLiteral("ТН 5-4-3"), QStringLiteral("ТН 6,3-4-3")})
                                : QStringList({QStringLiteral("ТН 5-4-3")}))
        << c.what;

    // The same curve as a chooser or a browser would draw it.
    FanRecord damaged = goodFan(QStringLiteral("ТН 6"));
    // The same damaged value is put into the in-memory cells at the same column index, so
    // DrawCurve sees what the catalogue row holds.
    damaged.cells[c.column] = sqlvalues::Cell(c.value);
    const DrawnCurve drawn = DrawCurve(damaged.curve(), o.band);
    // A damaged curve yields no points and no label; an intact one yields both.
    EXPECT_EQ(drawn.points.isEmpty(), !c.accepted) << c.what;
    EXPECT_EQ(drawn.hasLabel, c.accepted) << c.what;
}

// Damage to a used point of any kind refuses the fan. The two accepted cases show that a point
// after the last used flow, or a fourth-value cell, is ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedCurveTest,
    ::testing::Values(DamagedCellCase{"text in a flow", 3, QStringLiteral("abc"), false},
                      DamagedCellCase{"infinite flow at the last point", 9, kInf, false},
                      DamagedCellCase{"text in a pressure", 23, QStringLiteral("n/a"), false},
                      DamagedCellCase{"NULL pressure", 25, QVariant(), false},
                      DamagedCellCase{"NaN pressure (stored as NULL)", 29, kNaN, false},
                      DamagedCellCase{"infinite power", 43, kInf, false},
                      DamagedCellCase{"blank power", 41, QStringLiteral(" "), false},
                      // Not among the used points: after the last flow, or the fourth value.
                      DamagedCellCase{"pressure of an unused point", 30, QStringLiteral("abc"), true},
                      DamagedCellCase{"fourth value", 63, kInf, true}));

TEST(DamagedCurveTest, PricesThatAreNotNumbersShowEmpty)
{
    ScopedWorkFolder work;
    // A comma separator fixes the currency format compared at the end, "100 000,00 р.".
    ScopedDecimalSeparator comma(QLatin1Char(','));
    FanRecord general = goodFan(QStringLiteral("ТН 5"));
    general.Money = kNaN; // as read from an empty, text or infinite cell
    SelectionOutcome o = RunSelection(request({QStringLiteral("ТН")}), {general});
    ASSERT_EQ(o.status, CalcStatus::Done);
    // The price cell of the general layout, index 14, is empty rather than showing a non-number.
    EXPECT_EQ(o.fans[0].cells[14], QString());

    FanRecord smoke = goodFan(QStringLiteral("КРОД 5"));
    // All three flags are set so all three prices go into cell 10. The finite price is formatted,
    // while the infinite and NaN ones leave empty slots between the separators.
    smoke.Stoikost300 = smoke.Stoikost400 = smoke.Stoikost600 = true;
    smoke.Money300 = 100000;
    smoke.Money400 = kInf;
    smoke.Money600 = kNaN;
    SelectionRequest r = request({QStringLiteral("КРОД")});
    // Smoke switches the request, and with it the layout of the accepted fan's cells.
    r.kind = FanFamily::Smoke;
    o = RunSelection(r, {smoke});
    ASSERT_EQ(o.status, CalcStatus::Done);
    EXPECT_EQ(o.fans[0].cells[10], QStringLiteral("100 000,00 р./  /"));
}

// ---------------------------------------------------------------------------------------------
// A catalogue that cannot be read says so, with the file and the cause.

struct BrokenCatalogueCase
{
    const char *what;
    // Builds the broken catalogue at the given path, before anything opens it.
    std::function<void(const QString &path)> make;
    bool listsFail;        // the window's lists cannot be filled either
    QStringList fragments; // in the run's message, besides the file path
};

class BrokenCatalogueTest : public ::testing::TestWithParam<BrokenCatalogueCase>
{
};

// As a gtest fatal assertion in a void function, ASSERT_TRUE here returns only from this helper.
// The file is closed when f goes out of scope.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Uses the same separately named connection pattern as the damage step above, and stops at the
// first statement that fails.
void execAll(const QString &path, const QStringList &statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("broken"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString &sql : statements)
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("broken"));
}

TEST_P(BrokenCatalogueTest, RunAndListsReportTheCatalogueFailure)
{
    const BrokenCatalogueCase &c = GetParam();
    ScopedDataFolder data;
    ScopedWorkFolder work;
    const QString path = data.filePath(QStringLiteral("zarnik.sqlite"));
    c.make(path);

    // The run reads the broken file from the data folder; its joined messages must name the file's
    // native path and every listed fragment.
    const SelectionOutcome o = RunSelection(request({QStringLiteral("ТН")}));
    EXPECT_EQ(o.status, CalcStatus::Failure) << c.what;
    const QString message = o.messages.join(QLatin1Char('\n'));
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << c.what << ": " << message.toStdString();
    for (const QString &fragment : c.fragments)
        EXPECT_TRUE(message.contains(fragment)) << c.what << ": " << message.toStdString();

    QString error;
    // The window's lists load from the same file. Their error must be non-empty exactly when
    // listsFail is set, and the lists must then be empty.
    const SelectionLists lists = LoadSelectionLists(FanFamily::General, &error);
    EXPECT_EQ(!error.isEmpty(), c.listsFail) << c.what << ": " << error.toStdString();
    if (c.listsFail) {
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << c.what;
        EXPECT_TRUE(lists.series.empty() && lists.sizes.isEmpty()) << c.what;
    }
    // Called before the scoped folders are destroyed, as in every test here that lets the code
    // open the data folder's catalogue.
    CloseCatalogue();
}

// A table with the catalogue's name columns but without the given ones.
void tableWithout(const QString &path, const QString &kind, const QStringList &left)
{
    // The columns are the ten named ones plus "1" to "80", minus those in left. For example, left
    // = {"A", "D"} gives 8 + 80 = 88 columns. The insert needs Name and Davlen to be kept. The
    // table is named razmkvm_data, so callers rename it or put a view over it.
    QStringList columns;
    for (const QString &c :
         QStringList{"Name", "AutoName", "ManualName", "D", "N", "A", "Polus", "Fazkol", "Davlen", "Money"}) {
        if (!left.contains(c))
            columns << QLatin1Char('"') + c + QLatin1Char('"');
    }
    for (int i = 1; i <= 80; ++i) {
        if (!left.contains(QString::number(i)))
            columns << QStringLiteral("\"%1\"").arg(i);
    }
    execAll(path, {QStringLiteral("CREATE %1 razmkvm_data (%2)").arg(kind, columns.join(',')),
                   QStringLiteral("INSERT INTO razmkvm_data (\"Name\", \"Davlen\") VALUES ('ТН 5', 0)")});
}

// Both ends are inclusive: numbered(41, 80) gives the 40 strings "41" to "80". It is empty when
// from > to.
QStringList numbered(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenCatalogueTest,
    ::testing::Values(BrokenCatalogueCase{"empty file",
                                          [](const QString &p) { writeBytes(p, QByteArray()); },
                                          true,
                                          {QStringLiteral("Таблица razmkvm не найдена.")}},
                      BrokenCatalogueCase{"text file",
                                          [](const QString &p) {
                                              // Plain text repeated 200 times, so the file cannot
                                              // be opened as a database; the run names the table
                                              // in its message.
                                              writeBytes(p, QByteArray("Name;D\nТН 5;500\n").repeated(200));
                                          },
                                          true,
                                          {QStringLiteral("(таблица razmkvm)")}},
                      BrokenCatalogueCase{"only the smoke table",
                                          [](const QString &p) {
                                              // The catalogue is written with no rows, then
                                              // razmkvm is dropped so only the other table
                                              // remains.
                                              ASSERT_TRUE(WriteCatalogue(p, {}, {}));
                                              execAll(p, {"DROP TABLE razmkvm"});
                                          },
                                          true,
                                          {QStringLiteral("Таблица razmkvm не найдена.")}},
                      BrokenCatalogueCase{"a view named like the table",
                                          [](const QString &p) {
                                              // The data lives in a real table while razmkvm is
                                              // only a view over it. A view does not count as the
                                              // table, so the run says the table is not found.
                                              tableWithout(p, QStringLiteral("TABLE"), {});
                                              execAll(p,
                                                      {"CREATE VIEW razmkvm AS SELECT * FROM razmkvm_data"});
                                          },
                                          true,
                                          {QStringLiteral("Таблица razmkvm не найдена.")}},
                      BrokenCatalogueCase{"no power and fourth-value columns",
                                          [](const QString &p) {
                                              // Columns 41 to 80 are missing, yet the lists still
                                              // load, so only the run reports the missing columns.
                                              tableWithout(p, QStringLiteral("TABLE"), numbered(41, 80));
                                              execAll(p, {"ALTER TABLE razmkvm_data RENAME TO razmkvm"});
                                          },
                                          false,
                                          {QStringLiteral("В таблице нет столбцов: 41, 42, ")}},
                      BrokenCatalogueCase{"neither sizes nor diameters: every list's failure is told",
                                          [](const QString &p) {
                                              // Both A and D are missing, so each list fails on
                                              // its own column.
                                              tableWithout(p, QStringLiteral("TABLE"), {"A", "D"});
                                              execAll(p, {"ALTER TABLE razmkvm_data RENAME TO razmkvm"});
                                          },
                                          true,
                                          {QStringLiteral("В таблице нет столбцов: D.")}}));

TEST(BrokenCatalogueTest, ListsTellEveryFailureAndTheCommandLineExitsWithFour)
{
    ScopedDataFolder data;
    ScopedWorkFolder work;
    const QString path = data.filePath(QStringLiteral("zarnik.sqlite"));
    // This builds the same catalogue as the "neither sizes nor diameters" case above.
    tableWithout(path, QStringLiteral("TABLE"), {"A", "D"});
    execAll(path, {"ALTER TABLE razmkvm_data RENAME TO razmkvm"});
    QString error;
    LoadSelectionLists(FanFamily::General, &error);
    CloseCatalogue();
    // One read-failure heading per failing list gives two in one error, each followed by its own
    // missing column.
    EXPECT_EQ(error.count(QStringLiteral("Ошибка чтения каталога вентиляторов")), 2) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("В таблице нет столбца A."))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("В таблице нет столбца D."))) << error.toStdString();

    // The run of the command line reports the catalogue, not "no fan found".
    const QString curvesMissing = QDir(work.path()).filePath(QStringLiteral("curves.sqlite"));
    // A catalogue without columns 21 to 40, given to the command line with "--catalogue" instead
    // of the data folder's file.
    tableWithout(curvesMissing, QStringLiteral("TABLE"), numbered(21, 40));
    execAll(curvesMissing, {"ALTER TABLE razmkvm_data RENAME TO razmkvm"});
    QProcess cli;
    cli.setProcessEnvironment(environmentWithTemp(work.path()));
    cli.start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"),
              {QStringLiteral("select"), QStringLiteral("--catalogue"), curvesMissing,
               QStringLiteral("--mode"), QStringLiteral("general"), QStringLiteral("--flow"),
               QStringLiteral("5000"), QStringLiteral("--pressure"), QStringLiteral("500")});
    ASSERT_TRUE(cli.waitForFinished(30000));
    // Exit code 4 here stands for the catalogue failure, not for finding no fan.
    EXPECT_EQ(cli.exitCode(), 4);
    const QString stderrText = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_TRUE(stderrText.contains(QDir::toNativeSeparators(curvesMissing))) << stderrText.toStdString();
    EXPECT_TRUE(stderrText.contains(QStringLiteral("В таблице нет столбцов: 21, ")))
        << stderrText.toStdString();
}

TEST(BrokenCatalogueTest, WindowShowsTheFailureAndStaysUsable)
{
    ScopedDataFolder data;
    ScopedWorkFolder work;
    const QString path = data.filePath(QStringLiteral("zarnik.sqlite"));
    // These are the same bytes as the "text file" case, so the catalogue fails while the window is
    // being built.
    writeBytes(path, QByteArray("Name;D\nТН 5;500\n").repeated(200));
    MessageRecorder recorder;
    SelectionWindow window(FanFamily::General);
    // Building the window already reports the failure once, with the catalogue's path.
    ASSERT_EQ(recorder.texts.size(), 1);
    EXPECT_TRUE(recorder.texts[0].contains(QDir::toNativeSeparators(path)))
        << recorder.texts[0].toStdString();
    // "Подбор" on the empty lists tells the catalogue failure again, not a missing size tick.
    EXPECT_FALSE(window.runSelection());
    ASSERT_EQ(recorder.texts.size(), 2);
    EXPECT_TRUE(recorder.texts[1].startsWith(QStringLiteral("Ошибка чтения каталога вентиляторов ") +
                                             QDir::toNativeSeparators(path)))
        << recorder.texts[1].toStdString();
    EXPECT_TRUE(window.isEnabled());
    CloseCatalogue();
}

TEST(BrokenCatalogueTest, LockedCatalogueIsReportedNotTakenForEmpty)
{
    ScopedDataFolder data;
    ScopedWorkFolder work;
    const QString path = data.filePath(QStringLiteral("zarnik.sqlite"));
    ASSERT_TRUE(WriteCatalogue(path, {goodFan(QStringLiteral("ТН 5"))}));
    SelectionOutcome o;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        // A second connection takes SQLite's exclusive lock before the run. The run's reads then
        // fail with a locked error and are not taken for an empty catalogue.
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        o = RunSelection(request({QStringLiteral("ТН")}));
        // The lock is released only after the run has returned; the block then destroys q and
        // other before removeDatabase.
        q.exec(QStringLiteral("ROLLBACK"));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    CloseCatalogue();
    EXPECT_EQ(o.status, CalcStatus::Failure);
    const QString message = o.messages.join(QLatin1Char('\n'));
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path)) &&
                message.contains(QStringLiteral("locked")))
        << message.toStdString();
}

// ---------------------------------------------------------------------------------------------
// Fifty thousand rows in fifty series.

TEST(LargeCatalogueTest, CandidatesAreGroupedBySeriesOnce)
{
    ScopedWorkFolder work;
    std::vector<FanRecord> rows;
    rows.reserve(50000);
    QStringList series;
    // One weak row is copied for every slot, and its name is replaced below.
    const FanRecord weak = weakFan(QStringLiteral("С0 9"));
    for (int i = 0; i < 50000; ++i) {
        FanRecord r = weak;
        // Row i gets series С(i % 50) and number i / 50. For example, row 7 is "С7 0", row 57 is
        // "С7 1" and row 49953 is "С3 999".
        r.Name = QStringLiteral("С%1 %2").arg(i % 50).arg(i / 50);
        rows.push_back(std::move(r));
    }
    // After the prepends, the list runs from С49 down to С0.
    for (int s = 0; s < 50; ++s)
        series.prepend(QStringLiteral("С%1").arg(s)); // listed in the reverse of catalogue order
    // Accepted: two fans of series С7 (rows 7 and 57) and one of series С3 (row 49953).
    for (int i : {7, 57, 49953}) {
        const QString name = rows[i].Name;
        // Each good row keeps its name and gets 500 + i, giving 507, 557 and 50453, which appear
        // as "5,07", "5,57" and "504,53" in the accepted names.
        rows[i] = goodFan(name, 500 + i);
    }

    QElapsedTimer clock;
    clock.start();
    const SelectionOutcome o = RunSelection(request(series), rows);
    const qint64 elapsed = clock.elapsed();
    ASSERT_EQ(o.status, CalcStatus::Done) << o.messages.join('\n').toStdString();
    QStringList names;
    for (const AcceptedFan &f : o.fans)
        names << f.name;
    // Series in list order (С7 before С3), each in table order (row 7 before row 57).
    EXPECT_EQ(names, (QStringList{QStringLiteral("С7 5,07-4-3"), QStringLiteral("С7 5,57-4-3"),
                                  QStringLiteral("С3 504,53-4-3")}));
    // About half a second here; comparing every series with every row took minutes. The bound
    // leaves room for a loaded machine and instrumented builds, and still catches that.
    EXPECT_LT(elapsed, 15000) << "ms for 50 000 rows";
    // Every candidate written, each with its own values (rows 7 and 8 differ in D and in the curve).
    QString error;
    const std::vector<FanRecord> written =
        ReadWorkingTable(workFile(QStringLiteral("Razmchek.db")), WorkingLayout::General, &error);
    // All 50 000 rows are candidates, written in series-list order, so С49 comes first.
    ASSERT_EQ(written.size(), 50000u) << error.toStdString();
    EXPECT_EQ(written[0].Name, QStringLiteral("С49"));
    // Series С8 to С49 are the 42 series before С7, at 1000 rows each, so С7's rows start at index
    // 42000. Its third row, at 42002, is catalogue row 107 (rows 7, 57, 107…), a weak fan with
    // 900.
    EXPECT_EQ(written[42000].D, 507); // row 7 of the catalogue, the first of series С7
    EXPECT_EQ(written[42002].D, 900); // row 107
    EXPECT_EQ(written[42000].cells, rows[7].cells);
    EXPECT_EQ(written[42002].cells, rows[107].cells);
}

// ---------------------------------------------------------------------------------------------
// Duties at the edges of the arithmetic.

struct DutyLimitCase
{
    const char *what;
    // The flow and pressure are given as typed text and parsed by ValidateSelection.
    const char *flow, *pressure;
    // Input_Q expects the flow refusal. Any other non-empty value expects the family's pressure
    // field.
    QString field; // empty: accepted
};

class DutyLimitTest : public ::testing::TestWithParam<DutyLimitCase>
{
};

TEST_P(DutyLimitTest, RefusedWhereTheArithmeticEnds)
{
    const DutyLimitCase &c = GetParam();
    // A dot separator lets texts such as "9.3e18" parse as typed.
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    // Both families must refuse the same duties. Only the name of the pressure field differs.
    for (FanFamily family : {FanFamily::General, FanFamily::Smoke}) {
        SelectionInput in = SelectionInput::defaults(family);
        in.flow = QString::fromLatin1(c.flow);
        // Both pressures get the text, so whichever one the family checks sees it.
        in.staticPressure = in.fullPressure = QString::fromLatin1(c.pressure);
        // One checked size, so a refusal cannot come from the size check.
        in.checkedSizes = {QStringLiteral("250")};
        const Validated<SelectionRequest> v = ValidateSelection(in);
        const QString pressureField =
            family == FanFamily::Smoke ? QStringLiteral("Input_Pst") : QStringLiteral("Input_Pstat");
        if (c.field.isEmpty()) {
            EXPECT_TRUE(v.ok()) << c.what << ": " << v.failure.messages.join('\n').toStdString();
            continue;
        }
        ASSERT_FALSE(v.ok()) << c.what;
        if (c.field == QLatin1String("Input_Q")) {
            EXPECT_EQ(v.failure.field, QStringLiteral("Input_Q")) << c.what;
            EXPECT_EQ(v.failure.messages,
                      QStringList{QStringLiteral(
                          "Количество подаваемого воздуха слишком велико или слишком мало для расчета!!!")})
                << c.what;
        } else {
            EXPECT_EQ(v.failure.field, pressureField) << c.what;
            EXPECT_EQ(v.failure.messages,
                      QStringList{QStringLiteral("Давление слишком велико или слишком мало для расчета при "
                                                 "заданном количестве воздуха!!!")})
                << c.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DutyLimitTest,
    ::testing::Values(DutyLimitCase{"ordinary duty", "5000", "500", QString()},
                      DutyLimitCase{"flow whose square underflows", "1e-300", "500",
                                    QStringLiteral("Input_Q")},
                      DutyLimitCase{"flow whose square overflows", "1e200", "500", QStringLiteral("Input_Q")},
                      DutyLimitCase{"flow past the integers", "9.3e18", "500", QStringLiteral("Input_Q")},
                      DutyLimitCase{"large but countable flow", "1e15", "500", QString()},
                      DutyLimitCase{"pressure past the integers", "5000", "9.3e18", QStringLiteral("P")},
                      DutyLimitCase{"pressure whose band overflows", "1", "1e308", QStringLiteral("P")},
                      DutyLimitCase{"pressure that makes k vanish", "1e15", "1e-300", QStringLiteral("P")},
                      DutyLimitCase{"tiny flow and huge pressure", "1e-140", "1e30", QStringLiteral("P")}));

TEST(DutyLimitTest, RoundingAndFormattingHoldForEveryDouble)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    struct Case
    {
        double x;
        long long roundEven, roundHalfUp;
        const char *rounded, *currency;
    };
    const long long max = std::numeric_limits<long long>::max();
    const long long min = std::numeric_limits<long long>::min();
    // 2.5 gives 2 under RoundEven and 3 under RoundHalfUp, while -3.5 gives -4 under both. Values
    // outside long long clamp to its max or min, infinity goes to max and NaN to 0. FormatRounded
    // switches to exponent form beyond that range.
    const Case cases[] = {
        {2.5, 2, 3, "2", "2,50 р."},
        {-3.5, -4, -4, "-4", "-3,50 р."},
        {23280, 23280, 23280, "23280", "23 280,00 р."},
        {1234567.891, 1234568, 1234568, "1234568", "1 234 567,89 р."},
        {9.2e18, 9200000000000000000, 9200000000000000000, "9200000000000000000",
         "9 200 000 000 000 000 000,00 р."},
        {1.5e19, max, max, "1,5E19", "15 000 000 000 000 000 000,00 р."},
        {-1e300, min, min, "-1E300", nullptr},
        {kInf, max, max, "INF", ""},
        {kNaN, 0, 0, "NAN", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RoundEven(c.x), c.roundEven) << c.x;
        EXPECT_EQ(RoundHalfUp(c.x), c.roundHalfUp) << c.x;
        EXPECT_EQ(FormatRounded(c.x), QString::fromUtf8(c.rounded)) << c.x;
        if (c.currency) {
            EXPECT_EQ(FormatCurrency(c.x), QString::fromUtf8(c.currency)) << c.x;
        }
    }
    // Every digit of the double, grouped: no overflow however large the amount.
    const QString huge = FormatCurrency(-1e300);
    EXPECT_TRUE(huge.startsWith(QStringLiteral("-1 000 000 000 000 000 0"))) << huge.toStdString();
    EXPECT_TRUE(huge.endsWith(QStringLiteral(",00 р."))) << huge.toStdString();
    EXPECT_EQ(huge.size(), 1 + 301 + 100 + 6); // sign, digits, blanks, ",00 р."
}

TEST(DutyLimitTest, RequestBuiltWithoutValidationIsRefusedToo)
{
    ScopedWorkFolder work;
    // The request is built directly and never passes ValidateSelection.
    SelectionRequest r = request({QStringLiteral("ТН")});
    r.Qd = 1e-300;
    // RunSelection refuses this flow itself, with the same message validation gives, and no table
    // is written.
    const SelectionOutcome o = RunSelection(r, {goodFan(QStringLiteral("ТН 5"))});
    EXPECT_EQ(o.status, CalcStatus::Refused);
    EXPECT_EQ(o.messages,
              QStringList{QStringLiteral(
                  "Количество подаваемого воздуха слишком велико или слишком мало для расчета!!!")});
    EXPECT_EQ(tablesOnDisk(), QString::fromUtf8(kNoTables));
}

// ---------------------------------------------------------------------------------------------
// Catalogues whose fans carry no size.

TEST(SizelessCatalogueTest, EmptySizeListRefusesNothingAndEmptySizesPass)
{
    ScopedWorkFolder work;
    struct Case
    {
        const char *what;
        QStringList checked, unchecked;
        bool refused;
    };
    // Empty checked and unchecked lists pass. Sizes listed with none checked are refused. One
    // checked size out of two passes.
    const Case cases[] = {{"no size in the catalogue", {}, {}, false},
                          {"sizes listed, none checked", {}, {QStringLiteral("250")}, true},
                          {"one of two checked", {QStringLiteral("315")}, {QStringLiteral("250")}, false}};
    for (const Case &c : cases) {
        SelectionInput in = SelectionInput::defaults(FanFamily::Smoke);
        in.checkedSeries = {QStringLiteral("ОСД")};
        in.checkedSizes = c.checked;
        in.uncheckedSizes = c.unchecked;
        const Validated<SelectionRequest> v = ValidateSelection(in);
        EXPECT_EQ(!v.ok(), c.refused) << c.what;
        if (c.refused) {
            EXPECT_EQ(v.failure.messages,
                      QStringList{QStringLiteral(
                          "Отметьте галочкой хотя бы один типоразмер, чтобы произвести подбор?!")})
                << c.what;
            continue;
        }
        // A round smoke fan without A is kept whatever size is unchecked.
        FanRecord round = goodFan(QStringLiteral("ОСД 5"));
        round.A.clear();
        round.Stoikost300 = true;
        // The run uses the validated request itself, so the checked and unchecked sizes reach the
        // selection.
        const SelectionOutcome o = RunSelection(*v.accepted, {round});
        EXPECT_EQ(o.status, CalcStatus::Done) << c.what << o.messages.join('\n').toStdString();
    }
}

} // namespace
