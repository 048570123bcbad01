// Working tables of a selection run: layout, replacement, candidate and accepted copies, reading
// back and the failures a user can meet.
#include "catalogue/WorkingTables.h"
#include "TestSupport.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace zarnik;

namespace {

// A filled general-purpose record whose cells hold points 1 to 5 and 7 with 6 empty, so its curve
// stops at n = 5. Point i holds flow 1000*i, pressure 900-100*i, power 0.1*i and fourth value
// 50+i. Money400 and Stoikost400 are left unset.
FanRecord sampleFan()
{
    FanRecord r;
    r.Name = QStringLiteral("ЛР-40-15 2,5");
    r.AutoName = true;
    r.D = 250;
    r.N = 2850;
    r.A = QStringLiteral("200");
    r.B = QStringLiteral("100");
    r.Krugl = true;
    r.Podpor = true;
    r.Money = 35010.5;
    r.Money300 = 1000;
    r.Money600 = 3000;
    r.Stoikost300 = true;
    r.Stoikost600 = true;
    r.Lpa_Input = 66;
    r.Lpa_Output = 69;
    r.Massa = 15.7;
    r.Dlina = 460;
    r.Ny = QStringLiteral("0,37");
    r.Polus = 2;
    r.Fazkol = true;
    r.Davlen = true;
    for (int i : {1, 2, 3, 4, 5, 7}) {
        r.cells[i] = 1000.0 * i;
        r.cells[i + 20] = 900.0 - 100 * i;
        r.cells[i + 40] = 0.1 * i;
        r.cells[i + 60] = 50.0 + i;
    }
    return r;
}

// Runs create/begin/inserts/commit, failing the test on any error.
void fill(WorkingTable &table, const std::function<bool(WorkingTable &, QString *)> &inserts)
{
    // A fatal failure returns from fill at the first failing step, so later steps never run on a
    // half-built table.
    QString error;
    ASSERT_TRUE(table.create(&error)) << error.toStdString();
    ASSERT_TRUE(table.begin(&error)) << error.toStdString();
    ASSERT_TRUE(inserts(table, &error)) << error.toStdString();
    ASSERT_TRUE(table.commit(&error)) << error.toStdString();
}

std::vector<FanRecord> readBack(const WorkingTable &table, WorkingLayout layout)
{
    QString error;
    // Reads by file path alone, so the table object need not stay open; any error message fails
    // the test.
    std::vector<FanRecord> rows = ReadWorkingTable(table.path(), layout, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return rows;
}

QStringList columnsOf(const QString &path, const QString &table, QStringList *indexes)
{
    QStringList columns;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "schema_probe");
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
        while (q.next())
            columns.append(q.value(1).toString());
        q.exec(QStringLiteral("PRAGMA index_list(\"%1\")").arg(table));
        while (q.next())
            indexes->append(q.value(1).toString());
    }
    QSqlDatabase::removeDatabase("schema_probe");
    return columns;
}

// Every test works in its own scoped work folder, where each WorkingTable puts its file.
class WorkingTablesTest : public ::testing::Test
{
protected:
    zarnik::test::ScopedWorkFolder m_work;
};

TEST_F(WorkingTablesTest, EachLayoutHasItsFieldsAndTheNameIndex)
{
    const std::pair<WorkingLayout, const char *> layouts[] = {{WorkingLayout::General, "Razmchek.db"},
                                                              {WorkingLayout::Smoke, "RAZMDIAP.db"},
                                                              {WorkingLayout::Modular, "Razmchek.db"}};
    // Layout and file name are chosen independently. The file's base name becomes the table name,
    // the columns follow WorkingTableFields in order, and every layout gets the Name_D_N index.
    for (const auto &[layout, file] : layouts) {
        WorkingTable table(layout, file);
        // No rows are inserted, so only the schema is checked.
        fill(table, [](WorkingTable &, QString *) { return true; });
        EXPECT_EQ(table.path(), QDir(m_work.path()).filePath(file));
        QStringList indexes;
        const QStringList columns = columnsOf(table.path(), QFileInfo(file).completeBaseName(), &indexes);
        EXPECT_EQ(columns, WorkingTableFields(layout)) << file;
        EXPECT_TRUE(indexes.contains("Name_D_N")) << file;
    }
    const QStringList general = WorkingTableFields(WorkingLayout::General);
    // The general layout has 100 fields, with the first flow column "1" at position 15 and Ny
    // last. The modular layout drops Krysh and Podpor and keeps Davlen, Dlina and Massa side by
    // side.
    EXPECT_EQ(general.size(), 100);
    EXPECT_EQ(general.indexOf("1"), 15);
    EXPECT_EQ(general.last(), "Ny");
    const QStringList modular = WorkingTableFields(WorkingLayout::Modular);
    EXPECT_FALSE(modular.contains("Krysh") || modular.contains("Podpor"));
    EXPECT_EQ(modular.indexOf("Dlina"), modular.indexOf("Davlen") + 1);
    EXPECT_EQ(modular.indexOf("Massa"), modular.indexOf("Dlina") + 1);
}

TEST_F(WorkingTablesTest, CreatingAgainReplacesTheOldTable)
{
    WorkingTable first(WorkingLayout::General, "Razmchek.db");
    fill(first, [](WorkingTable &t, QString *e) {
        return t.insertCandidate(sampleFan(), e) && t.insertCandidate(sampleFan(), e);
    });
    // A second table is made on the same file after two rows: the old rows are gone and row
    // numbering restarts at 1.
    EXPECT_EQ(readBack(first, WorkingLayout::General).size(), 2u);

    WorkingTable second(WorkingLayout::General, "Razmchek.db");
    fill(second, [](WorkingTable &t, QString *e) { return t.insertCandidate(sampleFan(), e); });
    const std::vector<FanRecord> rows = readBack(second, WorkingLayout::General);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rowId, 1); // numbering starts again
}

TEST_F(WorkingTablesTest, CandidateCopyKeepsTheSeriesAndEveryFilledColumn)
{
    WorkingTable table(WorkingLayout::General, "Razmchek.db");
    const FanRecord fan = sampleFan();
    fill(table, [&](WorkingTable &t, QString *e) { return t.insertCandidate(fan, e); });
    const std::vector<FanRecord> rows = readBack(table, WorkingLayout::General);
    ASSERT_EQ(rows.size(), 1u);
    const FanRecord &r = rows[0];
    // A candidate row stores only the series, ЛР-40-15 for ЛР-40-15 2,5, along with the layout's
    // other fields. Unset fields such as Krysh and Lpa_Arround read back as false or empty. Dlina,
    // absent from the general layout, is lost.
    EXPECT_EQ(r.Name, QStringLiteral("ЛР-40-15"));
    EXPECT_TRUE(r.AutoName);
    EXPECT_EQ(r.D, 250);
    EXPECT_EQ(r.N, 2850);
    EXPECT_EQ(r.A, "200");
    EXPECT_EQ(r.B, "100");
    EXPECT_TRUE(r.Krugl);
    EXPECT_FALSE(r.Krysh);
    EXPECT_TRUE(r.Podpor);
    EXPECT_DOUBLE_EQ(r.Money, 35010.5);
    EXPECT_EQ(r.Lpa_Input, 66.0);
    EXPECT_FALSE(r.Lpa_Arround.has_value());
    EXPECT_EQ(r.Massa, 15.7);
    EXPECT_FALSE(r.Dlina.has_value()); // not a field of the general layout
    EXPECT_EQ(r.Ny, "0,37");
    EXPECT_EQ(r.Polus, 2);
    EXPECT_TRUE(r.Fazkol);
    EXPECT_TRUE(r.Davlen);
    // All 80 cells are copied, including point 7 beyond the empty column 6, yet the curve read
    // back still ends at 5 points.
    for (int i = 1; i <= 80; ++i)
        EXPECT_EQ(r.cells[i], fan.cells[i]) << "column " << i;
    EXPECT_EQ(r.curve().n, 5);
}

TEST_F(WorkingTablesTest, AcceptedCopyHoldsOnlyTheGivenCurve)
{
    WorkingTable table(WorkingLayout::General, "RAZMDIAP.db");
    const FanRecord fan = sampleFan();
    // An accepted row stores the given displayed name and the cells of the given curve, here the
    // catalogue curve scaled by 0.5. The pressure at point 2, for example, is (900-200)*0.5 = 350.
    FanCurve hot = WithScaledCurve(fan, 0.5).curve();
    ASSERT_EQ(hot.n, 5);
    fill(table, [&](WorkingTable &t, QString *e) {
        return t.insertAccepted(fan, QStringLiteral("ЛР-40-15 2,5-2-3"), hot, e);
    });

    QString error;
    const std::optional<FanRecord> found =
        FindAcceptedFan(table.path(), WorkingLayout::General, QStringLiteral("лр-40-15 2,5-2-3"), &error);
    ASSERT_TRUE(found.has_value()) << error.toStdString();
    EXPECT_EQ(found->Name, QStringLiteral("ЛР-40-15 2,5-2-3"));
    // Cells of points 1 to n come from the curve; every cell beyond, point 7 included, is left
    // empty.
    for (int i = 1; i <= 20; ++i) {
        if (i <= 5) {
            EXPECT_EQ(found->cells[i], hot.Q[i]);
            EXPECT_EQ(found->cells[i + 20], hot.P[i]);
            EXPECT_EQ(found->cells[i + 40], hot.Nw[i]);
            EXPECT_EQ(found->cells[i + 60], hot.X4[i]);
        } else {
            // Column 7 of the catalogue row lies beyond the curve and is not copied.
            EXPECT_FALSE(found->cells[i] || found->cells[i + 20] || found->cells[i + 40] ||
                         found->cells[i + 60])
                << "point " << i;
        }
    }
    EXPECT_DOUBLE_EQ(found->curve().P[2], 350.0);

    // An unmatched name gives no record and leaves the error empty, so not finding a fan is not an
    // error.
    EXPECT_FALSE(
        FindAcceptedFan(table.path(), WorkingLayout::General, QStringLiteral("ЛР-40-15 3,15-2-3"), &error));
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(WorkingTablesTest, QuotesNullsAndEmptyTextsSurviveTheRoundTrip)
{
    // Apostrophes and double quotes in names must survive a write and a read. So must a record
    // with every field empty, whose NULLs read back as empty strings, missing optionals and a
    // curve of 0 points.
    FanRecord quoted = sampleFan();
    quoted.Name = QStringLiteral("О'Нил \"М\" 3");
    const FanRecord empty; // every field empty: NULLs in the table
    WorkingTable table(WorkingLayout::General, "RAZMDIAP.db");
    fill(table, [&](WorkingTable &t, QString *e) {
        return t.insertCandidate(quoted, e) && t.insertAccepted(quoted, "О'Нил 2,5-2-3", quoted.curve(), e) &&
               t.insertCandidate(empty, e) && t.insertAccepted(empty, QString(), empty.curve(), e);
    });
    const std::vector<FanRecord> rows = readBack(table, WorkingLayout::General);
    ASSERT_EQ(rows.size(), 4u);
    // The candidate keeps only the text before the first blank, so О'Нил "М" 3 becomes О'Нил.
    EXPECT_EQ(rows[0].Name, QStringLiteral("О'Нил"));
    EXPECT_EQ(rows[1].Name, QStringLiteral("О'Нил 2,5-2-3"));
    for (int i : {2, 3}) {
        EXPECT_EQ(rows[i].Name, QString());
        EXPECT_EQ(rows[i].A, QString());
        EXPECT_EQ(rows[i].Ny, QString());
        EXPECT_FALSE(rows[i].Massa.has_value());
        EXPECT_EQ(rows[i].curve().n, 0);
    }
    QString error;
    // The search matches regardless of letter case. The accepted copy of the quoted record is the
    // second row inserted, so its rowId is 2.
    const auto found = FindAcceptedFan(table.path(), WorkingLayout::General, "О'нил 2,5-2-3", &error);
    ASSERT_TRUE(found.has_value()) << error.toStdString();
    EXPECT_EQ(found->rowId, 2);
}

TEST_F(WorkingTablesTest, SmokeAndModularLayoutsCarryTheirOwnFields)
{
    // Each layout reads back only its own fields, whatever the record holds.
    const FanRecord fan = sampleFan();
    WorkingTable smoke(WorkingLayout::Smoke, "Razmchek.db");
    fill(smoke, [&](WorkingTable &t, QString *e) { return t.insertCandidate(fan, e); });
    std::vector<FanRecord> rows = readBack(smoke, WorkingLayout::Smoke);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Money300, 1000.0);
    // Money400 and Stoikost400, never set on the sample, read back as 0 and false.
    EXPECT_EQ(rows[0].Money400, 0.0);
    EXPECT_EQ(rows[0].Money600, 3000.0);
    EXPECT_TRUE(rows[0].Stoikost300 && !rows[0].Stoikost400 && rows[0].Stoikost600);
    // The smoke selection carries neither the connection sizes nor the sound levels.
    EXPECT_EQ(rows[0].A, QString());
    EXPECT_EQ(rows[0].B, QString());
    EXPECT_FALSE(rows[0].Lpa_Input.has_value());
    EXPECT_TRUE(std::isnan(rows[0].Money)); // no such field: no price, never a price of 0

    WorkingTable modular(WorkingLayout::Modular, "Razmchek.db");
    fill(modular, [&](WorkingTable &t, QString *e) { return t.insertCandidate(fan, e); });
    rows = readBack(modular, WorkingLayout::Modular);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Dlina, 460.0);
    EXPECT_EQ(rows[0].A, "200");
    // The modular layout has no Podpor field, so the sample's true reads back as false.
    EXPECT_FALSE(rows[0].Podpor);
}

TEST_F(WorkingTablesTest, UnfinishedTablesLeaveThePreviousFileAndNothingElse)
{
    // After one committed table, two new tables on the same file are filled but never committed,
    // and one of them is finished. Once each is destroyed, the earlier file must keep its single
    // row. The folder, hidden files included, must hold nothing but Razmchek.db.
    WorkingTable previous(WorkingLayout::General, "Razmchek.db");
    fill(previous, [](WorkingTable &t, QString *e) { return t.insertCandidate(sampleFan(), e); });
    for (bool finished : {false, true}) {
        WorkingTable table(WorkingLayout::General, "Razmchek.db");
        QString error;
        ASSERT_TRUE(table.create(&error) && table.begin(&error)) << error.toStdString();
        ASSERT_TRUE(table.insertCandidate(sampleFan(), &error) && table.insertCandidate(sampleFan(), &error));
        if (finished) { // complete, but never moved into place
            ASSERT_TRUE(table.finish(&error)) << error.toStdString();
        }
    }
    EXPECT_EQ(readBack(previous, WorkingLayout::General).size(), 1u);
    EXPECT_EQ(QDir(m_work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Razmchek.db"});
}

TEST_F(WorkingTablesTest, FailuresAreReportedNotCrashed)
{
    QString error;
    // Calling begin and insert on a table whose create was never called must fail with a message.
    WorkingTable notCreated(WorkingLayout::General, "Razmchek.db");
    EXPECT_FALSE(notCreated.begin(&error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(notCreated.insertCandidate(sampleFan(), &error));
    EXPECT_FALSE(error.isEmpty());

    const QString missing = QDir(m_work.path()).filePath("RAZMDIAP.db");
    error.clear();
    // A missing file gives an empty result, with the path in native separators in the message.
    // FindAcceptedFan gives no record and sets an error.
    EXPECT_TRUE(ReadWorkingTable(missing, WorkingLayout::General, &error).empty());
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(missing))) << error.toStdString();
    error.clear();
    EXPECT_FALSE(FindAcceptedFan(missing, WorkingLayout::General, "ЛР 2,5-2-3", &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing)); // reading never creates the file

    // A working folder that cannot exist (below a plain file).
    const QString blocker = QDir(m_work.path()).filePath("blocker");
    // A plain file named blocker makes blocker/sub impossible to create as a folder, so create
    // must fail with its user-facing message.
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    WorkFolder::setPath(blocker + "/sub");
    WorkingTable unreachable(WorkingLayout::General, "Razmchek.db");
    error.clear();
    EXPECT_FALSE(unreachable.create(&error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Не удается создать рабочую таблицу: ")))
        << error.toStdString();
}

} // namespace
