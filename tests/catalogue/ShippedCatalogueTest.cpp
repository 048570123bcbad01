// Sanity of the catalogue the build ships beside the program (zarnik.sqlite): the curves obey the
// catalogue's contract and the main selection story finds a handful of fans on every tab.
#include "TestPaths.h"
#include "TestSupport.h"

#include "catalogue/CatalogueDb.h"
#include "platform/DataFolder.h"
#include "selection/SelectionInput.h"
#include "selection/SelectionRun.h"

#include <QSet>
#include <algorithm>

#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// Loads the shipped catalogue once for the whole suite into static members that every test reads.
// DataFolder is pointed at the build's binary folder, where the database is looked for.
class ShippedCatalogueTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
        QString error;
        const QSqlDatabase db = OpenCatalogue(&error);
        ASSERT_TRUE(db.isValid()) << "build the target zarnik_catalogue_db first: " << error.toStdString();
        s_general = ReadCatalogue(db, FanFamily::General, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        s_smoke = ReadCatalogue(db, FanFamily::Smoke, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        s_generalSeries = ListSeries(db, FanFamily::General, SeriesFilter::All, &error);
        s_smokeSeries = ListSeries(db, FanFamily::Smoke, SeriesFilter::All, &error);
    }
    static void TearDownTestSuite()
    {
        // Closes the catalogue and clears the data folder so that later suites start without it.
        CloseCatalogue();
        DataFolder::setPath(QString());
    }

    static inline std::vector<FanRecord> s_general, s_smoke;
    static inline std::vector<SeriesEntry> s_generalSeries, s_smokeSeries;
};

// The main selection story on one tab of a fresh window of the family: 5000 m3/h, 500 Pa, band
// 15 %, every series of the tab and every size checked, run by the program's own selection on the
// shipped rows (smoke at 400 °C with fans rated for it).
SelectionOutcome Story(FanFamily family, bool fullPressureTab, const std::vector<FanRecord> &rows)
{
    QString error;
    // The story starts from the family's defaults and the lists a fresh window would load. Both
    // pressures are set, so either tab reads 500.
    const SelectionLists lists = LoadSelectionLists(family, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    SelectionInput in = SelectionInput::defaults(family);
    in.flow = QStringLiteral("5000");
    in.fullPressure = in.staticPressure = QStringLiteral("500");
    in.temperature = QStringLiteral("400");
    in.fireClass = 1;
    in.band = 15;
    in.fullPressureTab = fullPressureTab;
    // TabSeries picks the series of the chosen tab, and every size in the lists is ticked.
    in.checkedSeries = TabSeries(lists, fullPressureTab);
    in.checkedSizes = lists.sizes;
    const Validated<SelectionRequest> request = ValidateSelection(in);
    EXPECT_TRUE(request.ok()) << request.failure.messages.join(QLatin1Char('\n')).toStdString();
    // An invalid request yields an empty outcome rather than running the selection.
    if (!request.ok())
        return {};
    return RunSelection(*request.accepted, rows);
}

QStringList Names(const SelectionOutcome &outcome)
{
    QStringList names;
    for (const AcceptedFan &f : outcome.fans)
        names << f.name;
    return names;
}

// Checks each row against the contract: displayed names unique within the family (smoke rows under
// their smoke name), at least 8 points, a usable curve, strictly rising flows and pressures that
// fall over the second half.
void CheckCurves(const std::vector<FanRecord> &rows, bool smoke)
{
    QSet<QString> names;
    for (const FanRecord &row : rows) {
        const QString name = smoke ? DisplayedSmokeFanName(row) : DisplayedFanName(row);
        EXPECT_FALSE(names.contains(name)) << "two fans named " << name.toStdString();
        names.insert(name);
        const FanCurve c = row.curve();
        // A fatal failure here returns from CheckCurves, so the first curve that is too short
        // stops the check of every later row.
        ASSERT_GE(c.n, 8) << row.Name.toStdString();
        EXPECT_TRUE(c.isUsable()) << row.Name.toStdString();
        for (int i = 2; i <= c.n; ++i)
            EXPECT_GT(c.Q[i], c.Q[i - 1]) << row.Name.toStdString() << " point " << i;
        // Only the upper half must fall. With n = 8 the loop runs i = 5..8, requiring P[4] > P[5]
        // > ... > P[8]; the low-flow half may rise.
        for (int i = c.n / 2 + 1; i <= c.n; ++i)
            EXPECT_LT(c.P[i], c.P[i - 1]) << row.Name.toStdString() << " point " << i;
        for (int i = 1; i <= c.n; ++i) {
            // Traced: P 500, Q 3600 and Nw 0.5 give 500*3600/3600/1000/0.5 = 1.0, outside the
            // 0.40..0.80 band. Nw 1.0 gives 0.5, and X4 must then be 50 within 0.2.
            const double efficiency = c.P[i] * c.Q[i] / 3600 / 1000 / c.Nw[i];
            EXPECT_TRUE(efficiency >= 0.40 && efficiency <= 0.80)
                << row.Name.toStdString() << " point " << i << " efficiency " << efficiency;
            EXPECT_NEAR(c.X4[i], efficiency * 100, 0.2) << row.Name.toStdString();
        }
        EXPECT_TRUE(row.Polus > 0 && row.N > 0 && row.D > 0 && !row.A.isEmpty() && !row.Ny.isEmpty())
            << row.Name.toStdString();
        EXPECT_TRUE(row.Massa && row.Dlina && row.Lpa_Input) << row.Name.toStdString();
    }
}

TEST_F(ShippedCatalogueTest, CurvesKeepTheCatalogueContract)
{
    EXPECT_GE(s_general.size(), 400u);
    EXPECT_GE(s_smoke.size(), 150u);
    CheckCurves(s_general, false);
    CheckCurves(s_smoke, true);
    // Every smoke row must carry at least one of the three fire ratings, and a 400 rating needs a
    // positive Money400 price.
    for (const FanRecord &row : s_smoke) {
        EXPECT_TRUE(row.Stoikost300 || row.Stoikost400 || row.Stoikost600) << row.Name.toStdString();
        if (row.Stoikost400) {
            EXPECT_GT(row.Money400, 0) << row.Name.toStdString();
        }
    }
}

TEST_F(ShippedCatalogueTest, EveryWindowFindsItsSeries)
{
    QStringList general;
    int pressurization = 0;
    for (const SeriesEntry &e : s_generalSeries)
        general.append(e.series);
    for (const char *series : {"ЛР-40-15", "ТН", "ТНР", "ТНЛ", "ГОМС", "ЯРМА", "ПЛОН"})
        EXPECT_TRUE(general.contains(QString::fromUtf8(series))) << series;
    // Pressurization series are counted as the distinct series of rows flagged Podpor.
    QSet<QString> podpor;
    for (const FanRecord &row : s_general) {
        if (row.Podpor)
            podpor.insert(SeriesOf(row.Name));
    }
    pressurization = podpor.size();
    EXPECT_GE(pressurization, 3);
    bool smokeFull = false, smokeStatic = false;
    for (const SeriesEntry &e : s_smokeSeries)
        (e.davlen ? smokeFull : smokeStatic) = true;
    EXPECT_TRUE(smokeFull && smokeStatic);
}

TEST_F(ShippedCatalogueTest, MainStoryFindsAHandfulOfFansPerTab)
{
    // Sets a scoped work folder for the selection runs below.
    ScopedWorkFolder work;
    const struct
    {
        const char *tab;
        SelectionOutcome outcome;
    } stories[] = {
        {"general, radial [Pv]", Story(FanFamily::General, true, s_general)},
        {"general, duct and roof [Psv]", Story(FanFamily::General, false, s_general)},
        {"smoke 400 C, [Psv]", Story(FanFamily::Smoke, false, s_smoke)},
        {"smoke 400 C, [Pv]", Story(FanFamily::Smoke, true, s_smoke)},
    };
    // Each tab must finish as Done with 3 to 25 fans. Each fan must operate between Qmin and the
    // smaller of Qmax and its last curve flow, where the curve pressure matches k*q² within 1 %.
    for (const auto &story : stories) {
        const QStringList names = Names(story.outcome);
        EXPECT_EQ(story.outcome.status, CalcStatus::Done)
            << story.tab << ": " << story.outcome.messages.join(", ").toStdString();
        EXPECT_GE(names.size(), 3) << story.tab;
        EXPECT_LE(names.size(), 25) << story.tab << ": " << names.join(", ").toStdString();
        // Every fan offered really meets the system curve inside the band (the operating flow is
        // found to 0.5 m3/h, well within 1 % of the pressure).
        const SearchBand &band = story.outcome.band;
        for (const AcceptedFan &f : story.outcome.fans) {
            const std::string fan = std::string(story.tab) + ": " + f.name.toStdString();
            EXPECT_GE(f.qop, band.Qmin) << fan;
            // The fan's last curve flow caps the bound, as no operating point may lie past the
            // curve.
            EXPECT_LE(f.qop, std::min(band.Qmax, f.curve.Q[f.curve.n])) << fan;
            const auto p = CurveValue(f.curve, CurveArray::P, f.qop, SegmentRule::Interior);
            const double system = band.k * f.qop * f.qop;
            // A flow that lies off the curve is reported, and the pressure check is skipped for
            // that fan.
            if (!p) {
                ADD_FAILURE() << fan << ": the operating flow lies off the curve";
                continue;
            }
            EXPECT_NEAR(*p, system, 0.01 * system) << fan;
        }
    }
    // The radial tab of the general window holds ЛР-40-15 only.
    for (const QString &name : Names(stories[0].outcome))
        EXPECT_TRUE(name.startsWith(QStringLiteral("ЛР-40-15 "))) << name.toStdString();
    // Pressurization window: every series ticked stays under the 30-fan stop on both tabs.
    for (const bool fullPressureTab : {true, false}) {
        // The pressurization window runs on the general rows, and on either tab fewer than 30 fans
        // may be accepted.
        const SelectionOutcome outcome = Story(FanFamily::Pressurization, fullPressureTab, s_general);
        EXPECT_EQ(outcome.status, CalcStatus::Done) << outcome.messages.join(", ").toStdString();
        EXPECT_LT(outcome.acceptedCount, 30);
    }
}

} // namespace
