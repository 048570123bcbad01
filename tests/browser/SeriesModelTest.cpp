// The browsers' model: the listing of one catalogue name (grid cells, drawn curves, labels), the
// label positions kept in the catalogue, the working table and the series report's content.
#include "BrowserFixture.h"

#include "browser/BrowserHandoff.h"
#include "browser/SeriesBrowser.h"
#include "browser/SeriesTable.h"
#include "catalogue/CatalogueDb.h"
#include "catalogue/FanFamily.h"
#include "fanviews/SheetCurve.h"
#include "platform/DecimalSeparator.h"
#include "platform/WorkFolder.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// The fixture curves are parabolas, which the four-point stencil reproduces exactly.
double parabola(double p0, double qEnd, double q)
{
    // Pressure falls from p0 at zero flow to 0.2·p0 at qEnd; with p0 500 and qEnd 4230, q 2000
    // gives about 410.6. The expected label and drawn-point heights are computed from it, so the
    // 1e-6 tolerances hold only while the fixture curves stay parabolas.
    return p0 * (1.0 - 0.8 * (q / qEnd) * (q / qEnd));
}

// Gives the i-th row the id i+1, the same numbering from 1 that a catalogue read gives its first
// row; the vector arrives by value, so the caller's rows are not changed.
std::vector<FanRecord> withRowIds(std::vector<FanRecord> rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].rowId = qint64(i) + 1;
    return rows;
}

} // namespace

TEST(SeriesListing, ThreeFansAreStaggeredAt61_48And100PercentOfTheirLastFlow)
{
    const SeriesListing l =
        MakeSeriesListing(FanFamily::General, BrowserGeneralFans(), QStringLiteral("ТН 3,15"));
    // The three ТН 3,15 fans come in grid order and carry 1 to 3 in their first cell, which the
    // loop checks against k + 1.
    ASSERT_EQ(l.fans.size(), 3u);
    const struct
    {
        double p0, qEnd, share;
        const char *name;
    } expected[] = {
        {500, 4230, 0.61, "ТН 3,15-4-3"}, {900, 6000, 0.48, "ТН 3,15-2-3"}, {300, 1000, 1.0, "ТН 3,15-6-1"}};
    for (int k = 0; k < 3; ++k) {
        const SeriesFan &f = l.fans[size_t(k)];
        EXPECT_EQ(f.displayName, QString::fromUtf8(expected[k].name));
        EXPECT_EQ(f.cells.value(0), QString::number(k + 1));
        ASSERT_TRUE(f.label) << k;
        // Each label stands at a share of the fan's last flow, e.g. 0.61 · 4230 = 2580.3 for the
        // first fan and the whole 1000 for the third, and its height must lie on that fan's
        // parabola.
        const double x = expected[k].share * expected[k].qEnd;
        EXPECT_NEAR(f.label->at.x(), x, 1e-9) << k;
        EXPECT_NEAR(f.label->at.y(), parabola(expected[k].p0, expected[k].qEnd, x), 1e-6) << k;
        // Five points per interval of the nine stored ones, the last at the curve's end.
        ASSERT_EQ(f.drawn.size(), 40) << k;
        // The first stored point lies at qEnd/9 (470 for 4230, where the label test clamps a flow
        // of −5), so the drawn list begins a fifth of an interval past it, at 1.2 · 470 = 564.
        EXPECT_NEAR(f.drawn.first().x(), expected[k].qEnd / 9 * 1.2, 1e-9);
        EXPECT_NEAR(f.drawn.last().x(), expected[k].qEnd, 1e-9);
        // Index 7 lies inside the second interval, so this checks an interpolated value rather
        // than a stored one against the parabola.
        EXPECT_NEAR(f.drawn[7].y(), parabola(expected[k].p0, expected[k].qEnd, f.drawn[7].x()), 1e-6);
    }
    // The last fan's pressure kind names the axis: the third fan has static pressure.
    EXPECT_EQ(l.leftAxisTitle, QStringLiteral("Статическое давление, Па"));
}

TEST(SeriesListing, GeneralGridCellsOfAnAutomaticAndAManualFan)
{
    // All expected numbers in this test are written with the comma this sets.
    const ScopedDecimalSeparator comma(QLatin1Char(','));
    const SeriesListing tn =
        MakeSeriesListing(FanFamily::General, BrowserGeneralFans(), QStringLiteral("ТН 3,15"));
    // Fan 3: P0 300, 1000 m3/h; the largest power 0.2 + q*p/2.16e6 is at the sixth point
    // (666.7 m3/h, 193.3 Pa): 0.25967.
    EXPECT_EQ(tn.fans[2].cells, (QStringList{"3", "ТН 3,15-6-1", "315", "930", "диам. 250", "0,2597", "6",
                                             "1", "78", "80,5", "65", "23 280,00 р.", "", "1,5", "42,5"}));
    // The catalogue name is passed with its inner quotes as they are; the listing holds one fan
    // for it.
    const SeriesListing manual =
        MakeSeriesListing(FanFamily::General, BrowserGeneralFans(), QStringLiteral("ВРП \"Ко\" 5"));
    ASSERT_EQ(manual.fans.size(), 1u);
    EXPECT_EQ(manual.fans[0].displayName, QStringLiteral("ВРП Б-5/4"));
    // Next to the ТН fan: column 2 (315 there) is blank, column 4 holds 600*300 where the ТН fan
    // has a diameter, and column 12 (blank there) carries the manual designation that also ends
    // the display name.
    EXPECT_EQ(manual.fans[0].cells.value(2), QString());
    EXPECT_EQ(manual.fans[0].cells.value(4), QStringLiteral("600*300"));
    EXPECT_EQ(manual.fans[0].cells.value(12), QStringLiteral("Б-5/4"));
}

TEST(SeriesListing, SmokeFireResistanceAndPriceTexts)
{
    const ScopedDecimalSeparator comma(QLatin1Char(','));
    const SeriesListing l =
        MakeSeriesListing(FanFamily::Smoke, BrowserSmokeFans(), QStringLiteral("ВОД 5,6"));
    ASSERT_EQ(l.fans.size(), 3u);
    // Prices are rounded to whole roubles, ties to even: 60000.5 -> 60000, 70001.5 -> 70002.
    const struct
    {
        const char *fire, *prices;
    } expected[] = {{"300^/400^/600^", "  50 000,00 р./ 60 000,00 р. /70 002,00 р."},
                    {"400^", "60 000,00 р."},
                    {"300^//600^", "  50 002,00 р./  /70 002,00 р."}};
    // Column 9 joins the fire ratings with '/', leaving an empty slot where one is missing (the
    // third fan has 300 and 600 but no 400), and column 10 lines up the prices the same way, so a
    // slot's position tells which rating it belongs to.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l.fans[size_t(i)].cells.value(9), QString::fromUtf8(expected[i].fire)) << i;
        EXPECT_EQ(l.fans[size_t(i)].cells.value(10), QString::fromUtf8(expected[i].prices)) << i;
    }
    // The display name is the catalogue name with ДУ-4 appended directly, with no blank between
    // them.
    EXPECT_EQ(l.fans[0].displayName, QStringLiteral("ВОД 5,6ДУ-4"));
    EXPECT_EQ(l.fans[0].cells.value(8), QStringLiteral("42")); // mass 42.5, ties to even
    // The smoke axis title adds the 20 °C temperature to the pressure kind, unlike the general
    // title checked above.
    EXPECT_EQ(l.leftAxisTitle, QStringLiteral("Статическое давление при т-ре 20 град. Ц., Па"));
}

TEST(SeriesLabel, StoredPositionsAreUsedClampedOrIgnoredWhenUnreadable)
{
    FanRecord fan = MakeFan(QStringLiteral("ТН 3,15"), 315, 4, true, 500, 4230);
    const FanCurve curve = fan.curve();
    const struct
    {
        std::optional<double> stored;
        int k;
        double x;
        bool keptStored;
    } cases[] = {
        {2000.0, 1, 2000.0, true},             // stored, used as it is
        {99999.0, 1, 4230.0, true},            // beyond the curve: at its end
        {-5.0, 2, 470.0, true},                // before the curve: at its first point
        {std::nullopt, 4, 0.87 * 4230, false}, // nothing stored: the staggered rule
        {std::nullopt, 5, 0.74 * 4230, false},
        {std::nullopt, 6, 0.61 * 4230, false},
    };
    for (const auto &c : cases) {
        // A stored flow outranks k: it is clamped into [470, 4230], the first point and the last
        // flow, and keeps stored set even when clamped; with nothing stored, k picks the share of
        // the last flow, here 0.87, 0.74 and 0.61 for k 4, 5 and 6.
        const auto label = PlaceSeriesLabel(curve, 4230, c.k, c.stored);
        ASSERT_TRUE(label);
        EXPECT_NEAR(label->at.x(), c.x, 1e-9) << c.k;
        EXPECT_NEAR(label->at.y(), parabola(500, 4230, c.x), 1e-6) << c.k;
        EXPECT_EQ(label->stored, c.keptStored);
    }
    // A move past the curve's end stops at its last point.
    EXPECT_DOUBLE_EQ(ShiftedLabelFlow(curve, 4000, 1000), 4230);
    // Likewise a move below the first point stops there: 600 − 1000 = −400 becomes 470.
    EXPECT_DOUBLE_EQ(ShiftedLabelFlow(curve, 600, -1000), 470);
    // A curve the stencil cannot serve gets no label.
    FanCurve three;
    // Three points, one fewer than the four-point stencil needs, so PlaceSeriesLabel returns an
    // empty result.
    three.append(1000, 300, 1);
    three.append(2000, 200, 1);
    three.append(3000, 100, 1);
    EXPECT_FALSE(PlaceSeriesLabel(three, 3000, 1, std::nullopt));
}

TEST(SeriesLabel, CatalogueMarksPlaceTheLabelEvenOnFirstDisplay)
{
    BrowserCatalogue catalogue;
    // The mark goes into the catalogue file before it is read, so the very first listing of the
    // name already uses it instead of the staggered shares.
    catalogue.setMarks(QStringLiteral("ТН 3,15"), 1234.5);
    QString error;
    QSqlDatabase db = OpenCatalogue(&error);
    const auto rows = ReadCatalogue(db, FanFamily::General, &error);
    SeriesListing l = MakeSeriesListing(FanFamily::General, rows, QStringLiteral("ТН 3,15"));
    EXPECT_NEAR(l.fans[0].label->at.x(), 1234.5, 1e-9);
    EXPECT_NEAR(l.fans[2].label->at.x(), 1000, 1e-9); // beyond the third fan's curve: its end
    // Text that is not a number falls back to the staggered rule.
    catalogue.setMarks(QStringLiteral("ТН 3,15"), QStringLiteral("левее"));
    l = MakeSeriesListing(FanFamily::General, ReadCatalogue(db, FanFamily::General, &error),
                          QStringLiteral("ТН 3,15"));
    // 0.61 · 4230 is the same staggered position the first fan gets in the listing test.
    EXPECT_NEAR(l.fans[0].label->at.x(), 0.61 * 4230, 1e-9);
}

TEST(SeriesLabel, AMovedLabelIsStoredInTheCatalogueAndReadBack)
{
    BrowserCatalogue catalogue;
    QString error;
    QSqlDatabase db = OpenCatalogue(&error);
    const QString name = QStringLiteral("ВРП \"Ко\" 5"); // a quote in the name
    SeriesListing l =
        MakeSeriesListing(FanFamily::General, ReadCatalogue(db, FanFamily::General, &error), name);
    ASSERT_EQ(l.fans.size(), 1u);
    // The row is passed whole, with the rowId from the read; the quote in its name is part of what
    // the write has to carry.
    ASSERT_TRUE(StoreLabelPosition(db, FanFamily::General, l.fans[0].row, 5555, &error))
        << error.toStdString();
    // Reading again from the file, not reusing l, is what shows the position persisted.
    l = MakeSeriesListing(FanFamily::General, ReadCatalogue(db, FanFamily::General, &error), name);
    EXPECT_TRUE(l.fans[0].row.LogMarks);
    EXPECT_NEAR(l.fans[0].label->at.x(), 5555, 1e-9);
    EXPECT_TRUE(l.fans[0].label->stored);
    // The other fans keep their rows as they were.
    const SeriesListing tn = MakeSeriesListing(
        FanFamily::General, ReadCatalogue(db, FanFamily::General, &error), QStringLiteral("ТН 3,15"));
    // Only the row passed in changed; a ТН 3,15 row read from the same file still has LogMarks
    // unset.
    EXPECT_FALSE(tn.fans[0].row.LogMarks);
}

TEST(SeriesLabel, AReadOnlyCatalogueRefusesTheLabelWithAMessage)
{
    BrowserCatalogue catalogue;
    QString error;
    const auto rows = ReadCatalogue(OpenCatalogue(&error), FanFamily::General, &error);
    {
        // A second connection under its own name opens the same file with SQLite's read-only flag,
        // so the write inside StoreLabelPosition fails and its error text can be checked.
        QSqlDatabase ro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("read_only"));
        ro.setDatabaseName(catalogue.cataloguePath());
        ro.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(ro.open());
        EXPECT_FALSE(StoreLabelPosition(ro, FanFamily::General, rows[0], 2000, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Не удается сохранить положение ярлычка")))
            << error.toStdString();
        // The connection is closed and the handle leaves its scope before removeDatabase, which Qt
        // needs to drop a connection without a still-in-use warning.
        ro.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("read_only"));
    // A row that is gone from the catalogue is not written anywhere else.
    FanRecord gone = rows[0];
    // No row has this id, so the update matches nothing; the false return shows that a write
    // changing no row counts as a failure.
    gone.rowId = 99999;
    EXPECT_FALSE(StoreLabelPosition(OpenCatalogue(&error), FanFamily::General, gone, 2000, &error));
}

TEST(SeriesListing, ANameWithMoreThan35FansListsAllButLabelsTheFirst35)
{
    const SeriesListing l =
        MakeSeriesListing(FanFamily::General, BrowserGeneralFans(), QStringLiteral("ЯРМА 4"));
    ASSERT_EQ(l.fans.size(), 40u);
    // Indices 0–34 are the first 35 fans; from the 36th on no label is placed, though every fan
    // stays in the grid with its running number, 40 for the last.
    EXPECT_TRUE(l.fans[34].label);
    EXPECT_FALSE(l.fans[35].label);
    EXPECT_EQ(l.fans[39].cells.value(0), QStringLiteral("40"));
    // The report keeps kSeriesSlots curves but one detail line per fan, 40 here.
    EXPECT_EQ(MakeSeriesReportData(l).curves.size(), kSeriesSlots);
    EXPECT_EQ(MakeSeriesReportData(l).lines.size(), 40);
}

TEST(SeriesTable, VentutilHoldsOneRowPerFanInGridOrder)
{
    BrowserCatalogue catalogue;
    const ScopedDecimalSeparator comma(QLatin1Char(','));
    // Both families go through the same write, and each run reads back exactly 3 rows, so the
    // second write replaces the first one's table.
    for (FanFamily family : {FanFamily::General, FanFamily::Smoke}) {
        const SeriesListing l =
            MakeSeriesListing(family, IsSmoke(family) ? BrowserSmokeFans() : BrowserGeneralFans(),
                              IsSmoke(family) ? QStringLiteral("ВОД 5,6") : QStringLiteral("ТН 3,15"));
        QString error;
        ASSERT_TRUE(WriteSeriesTable(l, &error)) << error.toStdString();
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ventutil"));
            // WriteSeriesTable puts ventutil.db in the work folder; a separate named connection
            // reads it back.
            db.setDatabaseName(WorkFolder::filePath(QStringLiteral("ventutil.db")));
            ASSERT_TRUE(db.open());
            QSqlQuery q(QStringLiteral("SELECT * FROM ventutil ORDER BY Num"), db);
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.record().fieldName(i);
            // Column names and their order must match SeriesTableFields for the family.
            EXPECT_EQ(fields, SeriesTableFields(family));
            int n = 0;
            while (q.next()) {
                // Ordered by Num, the rows follow the grid order, so row n holds the n-th fan's
                // display name.
                EXPECT_EQ(q.value(QStringLiteral("Naimenovanie")).toString(), l.fans[size_t(n)].displayName);
                ++n;
            }
            EXPECT_EQ(n, 3);
            // The table stores some values differently from the grid: the smoke price text loses
            // its leading blanks and the mass is the number 42, while the general price is the
            // whole number 23280 for "23 280,00 р." and the sound level stays comma text.
            if (IsSmoke(family)) {
                q.exec(QStringLiteral("SELECT Stoikost, Money, Massa FROM ventutil WHERE Num = 3"));
                ASSERT_TRUE(q.next());
                EXPECT_EQ(q.value(0).toString(), QStringLiteral("300^//600^"));
                EXPECT_EQ(q.value(1).toString(), QStringLiteral("50 002,00 р./  /70 002,00 р."));
                EXPECT_EQ(q.value(2).toDouble(), 42.0);
            } else {
                q.exec(QStringLiteral("SELECT Money, Kanal, Lw_Output FROM ventutil WHERE Num = 1"));
                ASSERT_TRUE(q.next());
                EXPECT_EQ(q.value(0).toLongLong(), 23280);
                EXPECT_EQ(q.value(1).toString(), QStringLiteral("диам. 250"));
                EXPECT_EQ(q.value(2).toString(), QStringLiteral("80,5"));
            }
            // finish() releases the query's result before the connection is closed and removed.
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ventutil"));
    }
}

TEST(BrowserSheet, StartingFlowIs85PercentOfTheLastFlowInWholeHundreds)
{
    const struct
    {
        double last, start;
    } cases[] = {{4230, 3600}, {1000, 800}, {1060, 900}, {1000.1, 900}, {500, 400}};
    // 85 % of the last flow goes to whole hundreds: 4230 → 3595.5 → 3600 and 1000.1 → 850.085 →
    // 900, while the tie 850 from 1000 goes down to 800.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(BrowserStartFlow(c.last), c.start) << c.last;
}

TEST(BrowserSheet, HandoffCarriesTheKeysAndTheSheetRows)
{
    const ScopedDecimalSeparator comma(QLatin1Char(','));
    const auto rows = withRowIds(BrowserGeneralFans());
    const FanHandoff manual =
        MakeBrowserHandoff(MakeSeriesListing(FanFamily::General, rows, QStringLiteral("ВРП \"Ко\" 5")), 0);
    EXPECT_EQ(manual.source, FanSource::Browser);
    // The manual fan has no diameter in its grid row, so the handoff carries D as 0 and the
    // designation in manualName.
    EXPECT_EQ(manual.D, 0);
    EXPECT_EQ(manual.manualName, QStringLiteral("Б-5/4"));
    EXPECT_EQ(manual.catalogueName, QStringLiteral("ВРП \"Ко\" 5"));
    const FanHandoff tn =
        MakeBrowserHandoff(MakeSeriesListing(FanFamily::General, rows, QStringLiteral("ТН 3,15")), 2);
    EXPECT_EQ(tn.D, 315);
    EXPECT_EQ(tn.N, 930);
    EXPECT_EQ(tn.groupCaption, QStringLiteral("Характеристики выбранного вентилятора:  ТН 3,15-6-1"));
    // The seven rows are caption and text pairs; rows 3 and 4 repeat the grid's power 0,2597 and
    // level 80,5 with their units attached.
    ASSERT_EQ(tn.rows.size(), 7);
    EXPECT_EQ(tn.rows[3].second, QStringLiteral("0,2597 (на валу) кВт"));
    EXPECT_EQ(tn.rows[4].second, QStringLiteral("80,5   dB(A)"));
    const FanHandoff smoke = MakeBrowserHandoff(
        MakeSeriesListing(FanFamily::Smoke, BrowserSmokeFans(), QStringLiteral("ВОД 5,6")), 1);
    // For a smoke fan row 0 gives the diameter 560 and row 4 the fire rating, which for the second
    // fan is its single 400^.
    EXPECT_EQ(smoke.rows[0].second, QStringLiteral("560   мм"));
    EXPECT_EQ(smoke.rows[4].second, QStringLiteral("400^"));
}

TEST(BrowserSheet, CurveIsReadFromTheCatalogueRowByItsKeys)
{
    BrowserCatalogue catalogue;
    QString error;
    const auto rows = ReadCatalogue(OpenCatalogue(&error), FanFamily::General, &error);
    FanHandoff h =
        MakeBrowserHandoff(MakeSeriesListing(FanFamily::General, rows, QStringLiteral("ВРП \"Ко\" 5")), 0);
    // false asks for the chart's curve; Q is indexed from 1, so Q[n] is the last flow, 8000 for
    // this row.
    SheetCurveLoad load = LoadHandoffCurve(h, false);
    ASSERT_TRUE(load.found) << load.message.toStdString();
    EXPECT_DOUBLE_EQ(load.curve.Q[load.curve.n], 8000);
    // Letter case of the name does not matter; a wrong speed finds nothing.
    h.catalogueName = h.catalogueName.toLower();
    EXPECT_TRUE(LoadHandoffCurve(h, false).found);
    // Adding 1 to the speed is enough for no row to match, so N is compared exactly.
    h.N += 1;
    EXPECT_FALSE(LoadHandoffCurve(h, false).found);
}

TEST(BrowserSheet, ManualSmokeFanIsFoundByItsDesignationForTheChartAndByDiameterForThePrint)
{
    BrowserCatalogue catalogue;
    QString error;
    const auto rows = ReadCatalogue(OpenCatalogue(&error), FanFamily::Smoke, &error);
    const SeriesListing l = MakeSeriesListing(FanFamily::Smoke, rows, QStringLiteral("ОСД 4"));
    ASSERT_EQ(l.fans.size(), 2u);
    // Index 1 is the manual fan of the two under ОСД 4; its handoff still carries D 400 next to
    // manualName.
    const FanHandoff manual = MakeBrowserHandoff(l, 1);
    EXPECT_EQ(manual.manualName, QStringLiteral("40-4"));
    EXPECT_EQ(manual.D, 400);
    for (bool forPrint : {false, true}) {
        const SheetCurveLoad load = LoadHandoffCurve(manual, forPrint);
        ASSERT_TRUE(load.found) << load.message.toStdString();
        // Name, diameter and speed alone fit both fans: the manual fan's own curve is taken.
        EXPECT_DOUBLE_EQ(load.curve.Q[load.curve.n], 7000) << forPrint;
    }
    // The automatic fan of the same name, diameter and speed gets its own curve, ending at 5000,
    // through the print path as well.
    const SheetCurveLoad automatic = LoadHandoffCurve(MakeBrowserHandoff(l, 0), true);
    ASSERT_TRUE(automatic.found);
    EXPECT_DOUBLE_EQ(automatic.curve.Q[automatic.curve.n], 5000);
}

TEST(SeriesReport, OneDetailLinePerFanAndCurvesNumberedByRow)
{
    const SeriesReportData d = MakeSeriesReportData(
        MakeSeriesListing(FanFamily::General, BrowserGeneralFans(), QStringLiteral("ТН 3,15")));
    EXPECT_EQ(d.title, QStringLiteral("Характеристики вентиляторов: ТН 3,15"));
    ASSERT_EQ(d.lines.size(), 3);
    // A general detail line has six columns; this test sets no decimal separator and expects the
    // level as 80.5.
    EXPECT_EQ(d.lines[1], (QStringList{"2", "ТН 3,15-2-3", "2850", "диам. 250", "78", "80.5"}));
    ASSERT_EQ(d.curves.size(), 3);
    // A curve's number is the fan's row number as text, so curves and detail lines share one
    // numbering.
    EXPECT_EQ(d.curves[2].number, QStringLiteral("3"));
    const SeriesReportData smoke = MakeSeriesReportData(
        MakeSeriesListing(FanFamily::Smoke, BrowserSmokeFans(), QStringLiteral("ВОД 5,6")));
    // A smoke line has four columns, the fire ratings taking the place of channel and sound
    // levels.
    EXPECT_EQ(smoke.lines[2], (QStringList{"3", "ВОД 5,6ДУ-2", "2850", "300^//600^"}));
}
