// The compact rows a selection run keeps: they must give back exactly what a FanRecord of the same
// row holds, and the filtered read must hand over the same rows as the full read would.
#include "catalogue/CatalogueRows.h"
#include "CatalogueFixture.h"
#include "TestSupport.h"
#include "catalogue/CatalogueDb.h"

#include <QDir>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace zarnik;
using zarnik::test::WriteTable;

namespace {

QString number(const std::optional<double> &v)
{
    // Absent prints "-", NaN "nan", anything else with 17 significant digits, enough to tell any
    // two doubles apart, so equal text means equal values even for NaN, which == would never
    // match.
    return !v ? QStringLiteral("-") : std::isnan(*v) ? QStringLiteral("nan") : QString::number(*v, 'g', 17);
}

// Every field and cell of a record as one text, so that two records compare field by field.
QString describe(const FanRecord &r)
{
    // Bool fields are packed three to a digit with weights 1, 2 and 4, so each flag still shows in
    // the text.
    QStringList s = {r.Name,
                     QString::number(r.AutoName),
                     r.ManualName,
                     QString::number(r.D),
                     QString::number(r.N),
                     r.A,
                     r.B,
                     QString::number(r.Krugl + 2 * r.Krysh + 4 * r.Podpor),
                     number(r.Money),
                     number(r.Money300),
                     number(r.Money400),
                     number(r.Money600),
                     QString::number(r.Stoikost300 + 2 * r.Stoikost400 + 4 * r.Stoikost600),
                     number(r.Lpa_Input),
                     number(r.Lpa_Output),
                     number(r.Lpa_Arround),
                     number(r.Massa),
                     number(r.Dlina),
                     r.Ny,
                     QString::number(r.Polus),
                     QString::number(r.Fazkol + 2 * r.Davlen + 4 * r.LogMarks),
                     number(r.MarksPosition),
                     QString::number(r.rowId)};
    // All 80 cells are printed, used or not, so a cell lost or invented by CatalogueRows shows up.
    for (int i = 1; i <= 80; ++i)
        s << number(r.cells[i]);
    return s.join('|');
}

QString describe(const FanCurve &c)
{
    // The point count, then each point from 1 to n as flow, pressure and the two further values.
    QStringList s = {QString::number(c.n)};
    for (int i = 1; i <= c.n; ++i)
        s << number(c.Q[i]) + "," + number(c.P[i]) + "," + number(c.Nw[i]) + "," + number(c.X4[i]);
    return s.join(' ');
}

TEST(CatalogueRowsTest, GiveBackTheRecordItsCurveAndItsStoredCells)
{
    FanRecord r;
    r.Name = "ТН 5";
    r.AutoName = true;
    r.ManualName = "М-1";
    r.D = 500;
    r.A = "250";
    r.Money = std::numeric_limits<double>::quiet_NaN();
    r.Lpa_Input = 78;
    r.Dlina = 600;
    r.Ny = "1,5";
    r.Polus = 4;
    r.rowId = 17;
    // Five points, a gap at 6, a stray 7; an unreadable pressure; an infinity in a fourth value;
    // the cells around the 64-bit boundary and the last one.
    for (int i : {1, 2, 3, 4, 5, 7}) {
        // Cells i, i + 20 and i + 40 hold a point's flow, pressure and third value; with the gap
        // at 6 the curve ends at point 5 and 7 stays only a cell.
        r.cells[i] = 1000.0 * i;
        r.cells[i + 20] = 900.0 - 100 * i;
        r.cells[i + 40] = 0.1 * i;
    }
    r.cells[23] = std::numeric_limits<double>::quiet_NaN();
    r.cells[62] = std::numeric_limits<double>::infinity();
    r.cells[64] = 64.5;
    r.cells[65] = 65.5;
    r.cells[80] = 80.5;

    CatalogueRows rows;
    rows.reserve(2);
    // One row goes in by copy and one by move; both must give back the same record.
    rows.append(r);
    FanRecord moved = r;
    rows.append(std::move(moved));
    ASSERT_EQ(rows.size(), 2u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(describe(rows.record(i)), describe(r));
        EXPECT_EQ(describe(rows.curve(i)), describe(r.curve()));
        EXPECT_EQ(rows.fields(i).Name, r.Name);
    }
    // Only indices 1–80 are checked; absent, NaN and infinite cells all come back as NaN.
    double bound[81];
    rows.boundCells(0, bound);
    for (int i = 1; i <= 80; ++i) {
        const std::optional<double> &cell = r.cells[i];
        if (cell && std::isfinite(*cell))
            EXPECT_EQ(bound[i], *cell) << i;
        else
            EXPECT_TRUE(std::isnan(bound[i])) << i; // stored as NULL
    }
    // Cell 6 is the gap; 0 and 81 lie outside 1–80 and give an empty value rather than an error.
    EXPECT_FALSE(rows.cell(0, 6).has_value());
    EXPECT_FALSE(rows.cell(0, 0).has_value());
    EXPECT_FALSE(rows.cell(0, 81).has_value());

    // Scaling touches row 1 only, and the result must equal WithScaledCurve applied to the record.
    rows.scaleCurve(1, 0.5);
    EXPECT_EQ(describe(rows.record(1)), describe(WithScaledCurve(r, 0.5)));
    EXPECT_EQ(describe(rows.record(0)), describe(r)); // the other row is untouched
}

class CatalogueRowsReadTest : public ::testing::Test
{
protected:
    void TearDown() override { CloseCatalogue(); }
    zarnik::test::ScopedDataFolder m_data;
};

TEST_F(CatalogueRowsReadTest, HandsOverTheSameRowsAsTheFullRead)
{
    QStringList columns = {"Name",   "AutoName",  "ManualName", "D",        "N",
                           "A",      "B",         "Krugl",      "Krysh",    "Podpor",
                           "Money",  "Lpa_Input", "Ny",         "Massa",    "Polus",
                           "Fazkol", "Davlen",    "Dlina",      "LogMarks", "MarksPosition"};
    for (int i = 1; i <= 80; ++i)
        columns << QString::number(i);
    // The 20 named values come first and the curve fills from index 20, so curve[i] lands in
    // numbered column i + 1; comma text, padded text, "t" and the text "0" go through the same
    // conversions in both reads.
    auto row = [&](const QVariant &name, const QVariant &d, const QVariantList &curve) {
        QVariantList values = {name,   1,        QVariant(), d, 1420, 250, QString("0"), 1, 0,     0, 15000.5,
                               "70,5", " 0,55 ", "12,5",     4, "t",  0,   600,          1, 2500.0};
        values.resize(columns.size());
        for (int i = 0; i < curve.size(); ++i)
            values[20 + i] = curve[i];
        return values;
    };
    QVariantList curve(80);
    for (int i = 0; i < 6; ++i) {
        // Columns 1–6 get flows, 21–26 pressures as comma text and 41–46 third values.
        curve[i] = 1000 * (i + 1); // integers in a real column of a table without types
        curve[20 + i] = QString::number(900 - 100 * i) + ",5";
        curve[40 + i] = 0.5 + i;
    }
    curve[3] = QString(" ");    // a blank flow ends the curve after point 3
    curve[22] = QString("н/д"); // a pressure that is no number
    // Column 62 gets a blob holding "7", which both reads must treat alike.
    curve[61] = QVariant(QByteArray("7"));
    // The names cover a padded "  ТН 6 ", the number 123, NULL, a row without a curve (ТН 8) and
    // "ТН7" with no blank.
    WriteTable(m_data.filePath("zarnik.sqlite"), "razmkvm", columns,
               {row("ТН 5", 500, curve), row("ГОМС 4", 400, curve), row("  ТН 6 ", 630, curve),
                row(123, 100, curve), row(QVariant(), 0, curve), row("ТН 8", 800, {}),
                row("ТН7", 710, curve)});

    QString error;
    const QSqlDatabase db = OpenCatalogue(&error);
    const std::vector<FanRecord> all = ReadCatalogue(db, FanFamily::General, &error);
    ASSERT_EQ(all.size(), 7u) << error.toStdString();
    // The name filter keeps rows whose series is listed and the record filter drops D 800; maxRows
    // defaults to the catalogue limit.
    auto read = [&](const QStringList &series, int maxRows = kMaxCatalogueRows) {
        error.clear();
        return ReadCatalogueRows(
            db, FanFamily::General, [&](const QString &name) { return series.contains(SeriesOf(name)); },
            [](const FanRecord &r) { return r.D != 800; }, &error, maxRows);
    };
    const CatalogueRows rows = read({"ТН", "123"});
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), 3u); // ТН 5, ТН 6 and 123; ТН 8 is not kept
    // Positions of the kept rows in the full read: ТН 5, the padded ТН 6 and 123; "ТН7" forms a
    // series of its own.
    const int expected[] = {0, 2, 3};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(describe(rows.record(i)), describe(all[std::size_t(expected[i])])) << i;
        EXPECT_EQ(describe(rows.curve(i)), describe(all[std::size_t(expected[i])].curve())) << i;
    }
    // The NULL name reads as an empty series, matched by "".
    EXPECT_EQ(read({""}).size(), 1u); // the row without a name

    // The failures of the full read, with its messages.
    EXPECT_TRUE(read({"ТН"}, 6).empty());
    QString fullError;
    ReadCatalogue(db, FanFamily::General, &fullError, 6);
    EXPECT_EQ(error, fullError);
    EXPECT_TRUE(error.contains(QStringLiteral("В таблице больше 6 строк"))) << error.toStdString();
    // A bound of 7 admits the table and yields ТН 5 and ТН 6.
    EXPECT_EQ(read({"ТН"}, 7).size(), 2u);
    read({"ТН"});
    EXPECT_TRUE(error.isEmpty());

    error.clear();
    fullError.clear();
    // The missing smoke table fails with the full read's message as well.
    EXPECT_TRUE(ReadCatalogueRows(
                    db, FanFamily::Smoke, [](const QString &) { return true; },
                    [](const FanRecord &) { return true; }, &error)
                    .empty());
    ReadCatalogue(db, FanFamily::Smoke, &fullError);
    EXPECT_EQ(error, fullError);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(CatalogueRowsReadTest, ATableWithoutTheCurveColumnsIsRefusedAsBefore)
{
    WriteTable(m_data.filePath("zarnik.sqlite"), "razmkvm", {"Name", "AutoName", "D", "Polus", "Fazkol"},
               {{"ТН 5", 1, 500, 4, 1}});
    QString error, fullError;
    const QSqlDatabase db = OpenCatalogue(&error);
    EXPECT_TRUE(ReadCatalogueRows(
                    db, FanFamily::General, [](const QString &) { return true; },
                    [](const FanRecord &) { return true; }, &error)
                    .empty());
    ReadCatalogue(db, FanFamily::General, &fullError);
    EXPECT_EQ(error, fullError);
    // The list begins ManualName, Davlen, 1: of the absent named columns only these two come ahead
    // of the curve columns, and the message equals the full read's.
    EXPECT_TRUE(error.contains(QStringLiteral("В таблице нет столбцов: ManualName, Davlen, 1")))
        << error.toStdString();
}

} // namespace
