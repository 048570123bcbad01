// The working tables of one run on a small catalogue, pinned value by value with the type each
// value is stored as: what the sheets, the charts and other programs reading Razmchek.db and
// RAZMDIAP.db find there. Candidates come in checked-series order with every filled cell; the
// accepted fans carry only their curve; texts, sizes, flags, missing prices and unreadable cells
// are stored as they always were.
#include "SelectionFixture.h"
#include "TestSupport.h"

#include "catalogue/CatalogueDb.h"
#include "platform/WorkFolder.h"
#include "selection/SelectionRun.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// One catalogue row: the named fields in kFields order, up to 20 curve points spread over the 80
// numbered columns, and extra numbered cells written after the points, so they override them.
struct FixtureFan
{
    QVariantList fields; // kFields, in order
    // Points: flow, pressure, power, fourth value (a QVariant() leaves the cell empty).
    QList<std::array<QVariant, 4>> points;
    QMap<int, QVariant> moreCells; // numbered column -> value
};

// The named columns of razmkvm, in the order in which each FixtureFan's fields are bound. The 22
// names must match the 22 values of each fields list, since binding is by position.
const QStringList kFields = {
    "Name",         "AutoName", "ManualName", "D",      "N",         "A",          "B",
    "Krugl",        "Krysh",    "Podpor",     "Money",  "Lpa_Input", "Lpa_Output", "Lpa_Arround",
    "Ny",           "Massa",    "Polus",      "Fazkol", "Davlen",    "Dlina",      "LogMarks",
    "MarksPosition"};

// Point i gets flow q0*(i+1), the i-th pressure, power power0+powerStep*i and a fixed fourth
// value. For example, q0 1000 with eight pressures gives flows 1000 to 8000 and powers 0.5 to 1.2,
// as in the first expected candidate.
QList<std::array<QVariant, 4>> risingPoints(double q0, const QList<double> &pressures, double power0,
                                            double powerStep, double x4)
{
    QList<std::array<QVariant, 4>> points;
    for (int i = 0; i < pressures.size(); ++i)
        points.append({q0 * (i + 1), pressures[i], power0 + powerStep * i, x4});
    return points;
}

// Five rows: two accepted fans of the series ТН (one named by hand, with a quote, a gap in its
// curve and texts in its cells), one too weak, one single-phase fan the filter drops, and an
// accepted ГОМС fan. The row " ТН 4 " sorts first by name, so the series list holds ТН before ГОМС.
std::vector<FixtureFan> fixtureFans()
{
    // A null QVariant leaves the column NULL. tableContent skips NULLs, so those fields are absent
    // from the expected rows.
    const QVariant null;
    return {
        {{"ТН 5", 1,    null, 500,   1420, 250, null, 1, 0,   0, 23280,
          78,     80.5, null, "1,5", 42.5, 4,   1,    0, 600, 0, null},
         risingPoints(1000, {800, 790, 760, 710, 640, 550, 440, 310}, 0.5, 0.1, 60),
         {}},
        {{"ТН 5,6", 0,    "О'Нил-2", 560,  2850, 315, 200, 0, 1,    1, null,
          null,     null, null,      null, null, 2,   1,   0, null, 0, null},
         {{2000, 900, 0.9, null},
          {3000, 850, 1.05, " x"},
          {4000, 760, 1.2, 61.5},
          {5000, 620, 1.31, 62},
          {6000, 420, 1.4, 63}},
         {{7, 9000}, {27, 100}, {47, 1.5}, {67, 64}}},
        {{" ТН 4 ", 1,  null, 400,    2800, 200, null, 1, 0,   0, 15500.5,
          70,       72, 60,   "0,75", 20,   2,   1,    0, 450, 0, null},
         {{500, "н/д", 0.2, 50}, {1000, 110, 0.25, 50}, {1500, 100, 0.3, 50}, {2000, 80, 0.35, 50}},
         {}},
        {{"ТН 6", 1,  null, 630,   1400, 315, null, 1, 0,   0, 30000,
          80,     82, 66,   "2,2", 55,   4,   0,    0, 700, 0, null},
         risingPoints(1000, {800, 790, 760, 710, 640, 550, 440, 310}, 0.6, 0.1, 60),
         {}},
        {{"ГОМС 5", 1,  null, 500,   1400, 500, 250, 0, 1,    0, 41000.25,
          75,       77, 62,   "1,1", 61,   4,   1,   0, null, 0, null},
         risingPoints(1500, {700, 690, 670, 640, 600, 540, 460}, 0.35, 0.05, 70),
         {}},
    };
}

// Creates razmkvm with the named fields typed TEXT, REAL or INTEGER, then 80 REAL columns named
// "1" to "80", and inserts each fixture fan positionally.
void writeFixture(const QString &path)
{
    const QString connection = QStringLiteral("content_fixture");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QStringList definitions, marks;
        for (const QString &f : kFields) {
            // Name, ManualName and Ny are TEXT, so values such as "1,5" stay strings.
            const bool text = f == "Name" || f == "ManualName" || f == "Ny";
            const bool real =
                f.startsWith("Lpa") || f == "Money" || f == "Massa" || f == "Dlina" || f == "MarksPosition";
            definitions << QStringLiteral("\"%1\" %2").arg(f, text ? "TEXT" : real ? "REAL" : "INTEGER");
            marks << "?";
        }
        for (int i = 1; i <= 80; ++i) {
            definitions << QStringLiteral("\"%1\" REAL").arg(i);
            marks << "?";
        }
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE razmkvm (%1)").arg(definitions.join(", "))));
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO razmkvm VALUES (%1)").arg(marks.join(", "))));
        for (const FixtureFan &fan : fixtureFans()) {
            QVariantList values = fan.fields;
            // Index a*20+p is column a*20+p+1. For example, the third point's pressure goes to
            // index 22, column "23", which is 760 for ТН 5.
            QVariantList cells(80);
            for (int p = 0; p < fan.points.size(); ++p) {
                for (int a = 0; a < 4; ++a)
                    cells[a * 20 + p] = fan.points[p][a];
            }
            // Keys are 1-based column numbers. For ТН 5,6, key 7 fills the seventh flow and leaves
            // column 6 empty, which is a gap in its curve.
            for (auto it = fan.moreCells.begin(); it != fan.moreCells.end(); ++it)
                cells[it.key() - 1] = it.value();
            // 22 fields plus 80 cells give 102 values, one for each "?" placeholder.
            values += cells;
            for (int i = 0; i < values.size(); ++i)
                q.bindValue(i, values[i]);
            ASSERT_TRUE(q.exec());
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

// Every row of a working table: the filled fields in table order as name=value, integers marked
// with "#", reals with 15 significant digits, texts quoted.
QStringList tableContent(const QString &file)
{
    QStringList rows;
    const QString connection = QStringLiteral("content_reader");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(WorkFolder::filePath(file));
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        // The table is named after the file's base name, so "Razmchek.db" holds table "Razmchek",
        // and rows come in Num order.
        EXPECT_TRUE(
            q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"Num\"").arg(QFileInfo(file).baseName())));
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                if (v.isNull())
                    continue;
                const QString name = q.record().fieldName(i);
                // The SQLite driver gives integer values as LongLong and reals as Double. With 'g'
                // and 15 digits, 80.5 prints as "80.5" and 1.0 as "1", so the expected strings
                // carry no trailing zeros.
                switch (v.metaType().id()) {
                case QMetaType::LongLong:
                    fields << name + "=#" + QString::number(v.toLongLong());
                    break;
                case QMetaType::Double:
                    fields << name + "=" + QString::number(v.toDouble(), 'g', 15);
                    break;
                default:
                    fields << name + "='" + v.toString() + "'";
                }
            }
            rows << fields.join(' ');
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

// Every fan that passes the series and phase filters, before the duty check. ТН 4 is listed though
// it reaches only 110 Pa, and ТН 6 (Fazkol 0) is not. Rows follow the checked-series order and
// then the order the rows were inserted. Name holds only the series, and the text "н/д" at
// pressure column 21 is not carried over.
const QStringList kCandidates = {
    QStringLiteral(
        "Num=#1 AutoName=#1 Name='ТН' D=#500 Money=23280 N=#1420 A=#250 Krugl=#1 Krysh=#0 Podpor=#0 "
        "Lpa_Input=78 Lpa_Output=80.5 1=1000 2=2000 3=3000 4=4000 5=5000 6=6000 7=7000 8=8000 21=800 22=790 "
        "23=760 24=710 25=640 26=550 27=440 28=310 41=0.5 42=0.6 43=0.7 44=0.8 45=0.9 46=1 47=1.1 48=1.2 "
        "61=60 62=60 63=60 64=60 65=60 66=60 67=60 68=60 Polus=#4 Fazkol=#1 Davlen=#0 Massa=42.5 Ny='1,5'"),
    QStringLiteral(
        "Num=#2 AutoName=#0 Name='ТН' ManualName='О'Нил-2' D=#560 N=#2850 A=#315 Krugl=#0 Krysh=#1 Podpor=#1 "
        "B=#200 1=2000 2=3000 3=4000 4=5000 5=6000 7=9000 21=900 22=850 23=760 24=620 25=420 27=100 41=0.9 "
        "42=1.05 43=1.2 44=1.31 45=1.4 47=1.5 63=61.5 64=62 65=63 67=64 Polus=#2 Fazkol=#1 Davlen=#0"),
    QStringLiteral(
        "Num=#3 AutoName=#1 Name='ТН' D=#400 Money=15500.5 N=#2800 A=#200 Krugl=#1 Krysh=#0 Podpor=#0 "
        "Lpa_Input=70 Lpa_Output=72 Lpa_Arround=60 1=500 2=1000 3=1500 4=2000 22=110 23=100 24=80 41=0.2 "
        "42=0.25 43=0.3 44=0.35 61=50 62=50 63=50 64=50 Polus=#2 Fazkol=#1 Davlen=#0 Massa=20 Ny='0,75'"),
    QStringLiteral(
        "Num=#4 AutoName=#1 Name='ГОМС' D=#500 Money=41000.25 N=#1400 A=#500 Krugl=#0 Krysh=#1 Podpor=#0 "
        "B=#250 Lpa_Input=75 Lpa_Output=77 Lpa_Arround=62 1=1500 2=3000 3=4500 4=6000 5=7500 6=9000 7=10500 "
        "21=700 22=690 23=670 24=640 25=600 26=540 27=460 41=0.35 42=0.4 43=0.45 44=0.5 45=0.55 46=0.6 "
        "47=0.65 61=70 62=70 63=70 64=70 65=70 66=70 67=70 Polus=#4 Fazkol=#1 Davlen=#0 Massa=61 Ny='1,1'")};

// Only fans that meet the duty. ТН 5,6 is named from its ManualName because AutoName is 0. Its
// curve ends at the gap, so columns 7, 27, 47 and 67 are missing, and its empty and " x" fourth
// values become 0 at columns 61 and 62.
const QStringList kAccepted = {
    QStringLiteral(
        "Num=#1 AutoName=#1 Name='ТН 5-4-3' D=#500 Money=23280 N=#1420 A=#250 Krugl=#1 Krysh=#0 Podpor=#0 "
        "Lpa_Input=78 Lpa_Output=80.5 1=1000 2=2000 3=3000 4=4000 5=5000 6=6000 7=7000 8=8000 21=800 22=790 "
        "23=760 24=710 25=640 26=550 27=440 28=310 41=0.5 42=0.6 43=0.7 44=0.8 45=0.9 46=1 47=1.1 48=1.2 "
        "61=60 62=60 63=60 64=60 65=60 66=60 67=60 68=60 Polus=#4 Fazkol=#1 Davlen=#0 Massa=42.5 Ny='1,5'"),
    QStringLiteral(
        "Num=#2 AutoName=#0 Name='ТН О'Нил-2' ManualName='О'Нил-2' D=#560 N=#2850 A=#315 Krugl=#0 Krysh=#1 "
        "Podpor=#1 B=#200 1=2000 2=3000 3=4000 4=5000 5=6000 21=900 22=850 23=760 24=620 25=420 41=0.9 "
        "42=1.05 43=1.2 44=1.31 45=1.4 61=0 62=0 63=61.5 64=62 65=63 Polus=#2 Fazkol=#1 Davlen=#0"),
    QStringLiteral("Num=#3 AutoName=#1 Name='ГОМС 5-4-3' D=#500 Money=41000.25 N=#1400 A=#500 Krugl=#0 "
                   "Krysh=#1 Podpor=#0 B=#250 Lpa_Input=75 Lpa_Output=77 Lpa_Arround=62 1=1500 2=3000 3=4500 "
                   "4=6000 5=7500 6=9000 7=10500 21=700 22=690 23=670 24=640 25=600 26=540 27=460 41=0.35 "
                   "42=0.4 43=0.45 44=0.5 45=0.55 46=0.6 47=0.65 61=70 62=70 63=70 64=70 65=70 66=70 67=70 "
                   "Polus=#4 Fazkol=#1 Davlen=#0 Massa=61 Ny='1,1'")};

// singlePhase false is what drops the Fazkol 0 fan ТН 6; band 15 widens the accepted range around
// 5000 and 500.
SelectionRequest fixtureRequest()
{
    SelectionRequest r;
    r.Qd = 5000;
    r.Pd = 500;
    r.band = 15;
    r.checkedSeries = {"ТН", "ГОМС"};
    r.singlePhase = false;
    return r;
}

TEST(WorkingTableContentTest, ARunOnTheCatalogueWritesExactlyTheseRows)
{
    ScopedDataFolder data;
    ScopedWorkFolder work;
    writeFixture(data.filePath(QStringLiteral("zarnik.sqlite")));
    const SelectionOutcome outcome = RunSelection(fixtureRequest());
    // On failure the run's messages show why.
    ASSERT_EQ(outcome.status, CalcStatus::Done) << outcome.messages.join(' ').toStdString();
    EXPECT_EQ(tableContent(QStringLiteral("Razmchek.db")), kCandidates);
    EXPECT_EQ(tableContent(QStringLiteral("RAZMDIAP.db")), kAccepted);

    // The same rows handed over in memory give the same tables.
    QString error;
    // The rows read back from the catalogue must give tables identical to a run that reads the
    // catalogue itself.
    const std::vector<FanRecord> rows = ReadCatalogue(OpenCatalogue(&error), FanFamily::General, &error);
    ASSERT_EQ(rows.size(), 5u) << error.toStdString();
    ASSERT_EQ(RunSelection(fixtureRequest(), rows).status, CalcStatus::Done);
    EXPECT_EQ(tableContent(QStringLiteral("Razmchek.db")), kCandidates);
    EXPECT_EQ(tableContent(QStringLiteral("RAZMDIAP.db")), kAccepted);
    CloseCatalogue();
}

TEST(WorkingTableContentTest, TooManyFansStopTheRunAndKeepThePreviousTables)
{
    ScopedWorkFolder work;
    const std::vector<FanRecord> few = {MakeFan("ТН 5", 500, 4, true, 900, 8000)};
    // A run with one fan leaves working tables to compare against after the stopped runs.
    ASSERT_EQ(RunSelection(fixtureRequest(), few).status, CalcStatus::Done);
    const QStringList candidates = tableContent(QStringLiteral("Razmchek.db"));
    const QStringList accepted = tableContent(QStringLiteral("RAZMDIAP.db"));

    // With 30 and with 45 fans alike the run stops at the 30th accepted fan. It reports TooMany
    // with 29 fans returned and leaves the earlier tables and no other files.
    for (int count : {30, 45}) {
        std::vector<FanRecord> many;
        for (int i = 0; i < count; ++i)
            many.push_back(MakeFan(QStringLiteral("ТН %1").arg(i), 500 + i, 4, true, 900, 8000));
        const SelectionOutcome o = RunSelection(fixtureRequest(), many);
        EXPECT_EQ(o.status, CalcStatus::TooMany);
        EXPECT_EQ(o.messages,
                  QStringList{QStringLiteral("Отобрано свыше 30 вариантов !!! Уменьшите диапазон "
                                             "подбора или количество отмеченных серий вентиляторов!")});
        EXPECT_EQ(o.acceptedCount, 30) << "the run ends at the 30th accepted fan";
        EXPECT_EQ(o.fans.size(), 29u);
        EXPECT_EQ(tableContent(QStringLiteral("Razmchek.db")), candidates);
        EXPECT_EQ(tableContent(QStringLiteral("RAZMDIAP.db")), accepted);
        QStringList files = QDir(work.path()).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        EXPECT_EQ(files, (QStringList{"RAZMDIAP.db", "Razmchek.db"})) << "nothing of the stopped run is left";
    }
}

} // namespace
