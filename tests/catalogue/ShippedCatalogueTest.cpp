// Sanity of the catalogue the build ships beside the program (zarnik.sqlite): the curves obey the
// catalogue's contract and the main selection story finds a handful of fans on every tab.
#include "TestPaths.h"
#include "catalogue/CatalogueDb.h"
#include "platform/DataFolder.h"

#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

using namespace zarnik;

namespace {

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
        CloseCatalogue();
        DataFolder::setPath(QString());
    }

    static inline std::vector<FanRecord> s_general, s_smoke;
    static inline std::vector<SeriesEntry> s_generalSeries, s_smokeSeries;
};

// The selection's acceptance rule for a duty point and band: somewhere among the 31 trial flows the
// curve lies above the system curve but below the band's top pressure, and it ends below the
// system curve no later than the band allows.
bool Accepted(const FanCurve &c, double qd, double pd, double bandPercent)
{
    const double qmin = (1 - bandPercent / 100) * qd, qmax = (1 + bandPercent / 100) * qd;
    const double k = pd / (qd * qd), pmax = k * qmax * qmax;
    if (c.n < 4 || !(k * c.Q[c.n] * c.Q[c.n] > c.P[c.n]))
        return false;
    if (c.Q[c.n] < qmax) {
        if (!(c.P[c.n] < pmax))
            return false;
    } else {
        const auto top = CurveValue(c, CurveArray::P, qmax, SegmentRule::UpperEnd);
        if (!top || !(*top < pmax))
            return false;
    }
    for (int s = 0; s <= 30; ++s) {
        const double q = qmin + (qmax - qmin) * s / 30;
        const auto p = CurveValue(c, CurveArray::P, q, SegmentRule::Interior);
        if (p && *p<pmax && * p> k * q * q)
            return true;
    }
    return false;
}

// Fans of the given tab (series whose first row has `davlen`) accepted at 5000 m3/h, 500 Pa, 15 %.
QStringList Story(const std::vector<FanRecord> &rows, const std::vector<SeriesEntry> &series,
                  SeriesFilter filter, bool davlen, double factor, bool smoke)
{
    QSet<QString> tab;
    for (const SeriesEntry &e : series) {
        if (e.davlen == davlen)
            tab.insert(e.series);
    }
    QStringList names;
    for (const FanRecord &row : rows) {
        if (!SeriesFilterAccepts(filter, row.Name) || !tab.contains(SeriesOf(row.Name)))
            continue;
        if (Accepted(WithScaledCurve(row, factor).curve(), 5000, 500, 15))
            names.append(smoke ? DisplayedSmokeFanName(row) : DisplayedFanName(row));
    }
    return names;
}

void CheckCurves(const std::vector<FanRecord> &rows, bool smoke)
{
    QSet<QString> names;
    for (const FanRecord &row : rows) {
        const QString name = smoke ? DisplayedSmokeFanName(row) : DisplayedFanName(row);
        EXPECT_FALSE(names.contains(name)) << "two fans named " << name.toStdString();
        names.insert(name);
        const FanCurve c = row.curve();
        ASSERT_GE(c.n, 8) << row.Name.toStdString();
        EXPECT_TRUE(c.isUsable()) << row.Name.toStdString();
        for (int i = 2; i <= c.n; ++i)
            EXPECT_GT(c.Q[i], c.Q[i - 1]) << row.Name.toStdString() << " point " << i;
        for (int i = c.n / 2 + 1; i <= c.n; ++i)
            EXPECT_LT(c.P[i], c.P[i - 1]) << row.Name.toStdString() << " point " << i;
        for (int i = 1; i <= c.n; ++i) {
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
    const double hot = 293.0 / 673.0;
    const struct
    {
        const char *tab;
        QStringList names;
    } stories[] = {
        {"general, radial [Pv]",
         Story(s_general, s_generalSeries, SeriesFilter::GeneralPurpose, true, 1, false)},
        {"general, duct and roof [Psv]",
         Story(s_general, s_generalSeries, SeriesFilter::GeneralPurpose, false, 1, false)},
        {"smoke 400 C, [Psv]", Story(s_smoke, s_smokeSeries, SeriesFilter::All, false, hot, true)},
        {"smoke 400 C, [Pv]", Story(s_smoke, s_smokeSeries, SeriesFilter::All, true, hot, true)},
    };
    for (const auto &story : stories) {
        EXPECT_GE(story.names.size(), 3) << story.tab;
        EXPECT_LE(story.names.size(), 25) << story.tab << ": " << story.names.join(", ").toStdString();
    }
    // The radial tab of the general window holds ЛР-40-15 only.
    for (const QString &name : stories[0].names)
        EXPECT_TRUE(name.startsWith(QStringLiteral("ЛР-40-15 "))) << name.toStdString();
    // Pressurization window: every series ticked stays under the 30-fan stop on both tabs.
    EXPECT_LT(Story(s_general, s_generalSeries, SeriesFilter::Pressurization, true, 1, false).size(), 30);
    EXPECT_LT(Story(s_general, s_generalSeries, SeriesFilter::Pressurization, false, 1, false).size(), 30);
}

} // namespace
