// The report's content as data: chart series, titles, rows and the drawing look-up.
#include "fanviews/FanReport.h"
#include "ReportSample.h"
#include "TestSupport.h"
#include "fanviews/ChartCurves.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {

// Six stored points give five intervals 1000 apart. DensifyCurve is expected to put 20 points in
// each, stepping 50 in flow, so 100 points in all. The first drawn flow is 1000 + 50 = 1050, and
// the last lands on the sixth stored point at 6000.
TEST(DensifiedCurveTest, TwentyPointsPerIntervalOnTheFourPointStencil)
{
    // Points 1..4 lie on a cubic, the later ones do not: the first three intervals use the stencil
    // 1..4 and so reproduce the cubic; the fourth uses 2..5 and leaves it.
    auto cubic = [](double x) { return 900 - 0.02 * x + 1e-5 * x * x - 2e-9 * x * x * x; };
    FanCurve c;
    for (int i = 1; i <= 6; ++i) {
        const double x = 1000.0 * i;
        // The first four points sit on the cubic. Point 5 is lowered by 40 and point 6 by 80, so
        // any stencil that takes in point 5 or 6 leaves the cubic.
        c.append(x, i <= 4 ? cubic(x) : cubic(x) - 40.0 * (i - 4));
    }
    const QVector<QPointF> pts = DensifyCurve(c, CurveArray::P);
    ASSERT_EQ(pts.size(), 20 * 5);
    EXPECT_DOUBLE_EQ(pts.first().x(), 1050.0); // the first stored point is not drawn
    EXPECT_DOUBLE_EQ(pts.last().x(), 6000.0);
    EXPECT_NEAR(pts.last().y(), c.P[6], 1e-9); // the stencil passes through its points
    // Indices 0 to 59 are the first three intervals, flows 1050 to 4000, so they must match the
    // cubic to rounding.
    for (int i = 0; i < 60; ++i)
        EXPECT_NEAR(pts[i].y(), cubic(pts[i].x()), 1e-6) << "point " << i;
    // Index 69 is 4000 + 10 · 50 = 4500, mid-way through the fourth interval. Its stencil 2..5
    // holds the lowered point 5, so the value must move more than 1 away from the cubic.
    EXPECT_GT(std::fabs(pts[69].y() - cubic(pts[69].x())), 1.0);
    // Flows must rise strictly along the whole result, so no point repeats where two intervals
    // meet.
    for (int i = 1; i < pts.size(); ++i)
        EXPECT_GT(pts[i].x(), pts[i - 1].x());
}

// Three points are too few for a four-point stencil, so the stored points come back as they are.
// Unlike the densified case, the first point is kept here.
TEST(DensifiedCurveTest, ShortCurveIsDrawnThroughItsPointsOnly)
{
    FanCurve c;
    c.append(1000, 500);
    c.append(2000, 400);
    c.append(3000, 200);
    const QVector<QPointF> pts = DensifyCurve(c, CurveArray::P);
    ASSERT_EQ(pts.size(), 3);
    EXPECT_EQ(pts[2], QPointF(3000, 200));
}

// One SystemCurve parameter set per fan family: how many points the parabola has and where the
// operating point sits among them.
struct SystemCase
{
    const char *label;
    FanFamily kind;
    // The count includes the origin at index 0.
    int count;
    int operatingIndex; // the point that lands on (Q, P)
    double lastFactor;  // last flow / Q
};

class SystemCurveTest : public ::testing::TestWithParam<SystemCase>
{
};

// The curve is checked as P·(x/Q)². At the last point x = lastFactor·Q, so y = p·lastFactor². For
// the general family that is 596 · 1.05² = 657.09.
TEST_P(SystemCurveTest, ParabolaThroughOriginAndOperatingPoint)
{
    const SystemCase &s = GetParam();
    const double q = 5480, p = 596;
    const QVector<QPointF> pts = SystemCurve(q, p, s.kind);
    ASSERT_EQ(pts.size(), s.count);
    EXPECT_EQ(pts.first(), QPointF(0, 0));
    EXPECT_NEAR(pts[s.operatingIndex].x(), q, 1e-9);
    EXPECT_NEAR(pts[s.operatingIndex].y(), p, 1e-9);
    EXPECT_NEAR(pts.last().x(), s.lastFactor * q, 1e-9);
    EXPECT_NEAR(pts.last().y(), p * s.lastFactor * s.lastFactor, 1e-6);
    // No parabola without a flow: nothing is drawn rather than a division by zero.
    EXPECT_TRUE(SystemCurve(0, p, s.kind).isEmpty());
    // A negative flow is refused the same way as a zero flow.
    EXPECT_TRUE(SystemCurve(-5, p, s.kind).isEmpty());
}

// General: 22 points at steps of Q/20, so index 20 is Q and index 21 is 1.05·Q. Smoke: 32 points
// at steps of Q/30, so index 30 is Q and the last is 31/30·Q.
INSTANTIATE_TEST_SUITE_P(Kinds, SystemCurveTest,
                         ::testing::Values(SystemCase{"general", FanFamily::General, 22, 20, 1.05},
                                           SystemCase{"smoke", FanFamily::Smoke, 32, 30, 31.0 / 30.0}),
                         [](const auto &info) { return std::string(info.param.label); });

// The arguments are the curve, the operating flow and pressure, the duty flow and pressure, and
// the family.
TEST(FanReportChartTest, OperatingPointRoundedAndDutyPointKeptOffTheCurve)
{
    // A duty point far beyond the curve's flows is still drawn where it is.
    const FanReportChart c =
        MakeFanReportChart(test::SampleCurve(), 5480, 596.5, 12000, 900, FanFamily::General);
    // The eight-point sample curve has seven intervals, so 20 · 7 = 140 densified points.
    EXPECT_EQ(c.curve.size(), 20 * 7);
    // The general family gives 22 system-curve points, as in SystemCurveTest.
    EXPECT_EQ(c.system.size(), 22);
    EXPECT_EQ(c.requested, QPointF(12000, 900));
    EXPECT_EQ(c.operating, QPointF(5480, 596)); // ties go to even
    EXPECT_EQ(c.operatingMark, QStringLiteral("596"));
    // 597.5 goes up to 598 while 596.5 above went down to 596, so both directions of a tie are
    // covered. A zero duty point leaves the mark alone.
    EXPECT_EQ(MakeFanReportChart(test::SampleCurve(), 5480, 597.5, 0, 0, FanFamily::General).operatingMark,
              QStringLiteral("598"));
}

// The expected titles for one fan name and family. The report title is the prefix followed
// directly by the name, and the prefix already ends in two spaces.
struct TitleCase
{
    const char *label;
    const char16_t *name;
    FanFamily kind;
    const char16_t *reportTitlePrefix;
    const char16_t *heading;
    const char16_t *drawingHeading;
};

class FanReportTitlesTest : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(FanReportTitlesTest, HeadingsFollowTheSeries)
{
    const TitleCase &t = GetParam();
    const QString name = QString::fromUtf16(t.name);
    const FanReportTitles titles = MakeFanReportTitles(name, t.kind);
    EXPECT_EQ(titles.reportTitle, QString::fromUtf16(t.reportTitlePrefix) + name);
    EXPECT_EQ(titles.heading, QString::fromUtf16(t.heading));
    EXPECT_EQ(titles.drawingHeading, QString::fromUtf16(t.drawingHeading));
}

// For the general family the name decides the headings: "КРОВ ПЛОН" gives the low-noise roof-fan
// headings. The smoke family keeps its own headings even when the name contains ПЛОН.
INSTANTIATE_TEST_SUITE_P(
    Table, FanReportTitlesTest,
    ::testing::Values(TitleCase{"ordinary", u"ВКП 60-30-4Д", FanFamily::General,
                                u"Зарник: Печать характеристик вентилятора:  ", u"Характеристики вентилятора",
                                u"Основные размеры вентилятора:"},
                      TitleCase{"low_noise_roof", u"КРОВ ПЛОН 5-4", FanFamily::General,
                                u"Зарник: Печать характеристик крышного вентилятора:  ",
                                u"Характеристики крышного вентилятора с пониж. уровнем шума",
                                u"Основные размеры крышного вентилятора:"},
                      TitleCase{"smoke_ignores_plon", u"ДЫМ ПЛОН 5", FanFamily::Smoke,
                                u"Зарник: Печать характеристик вентилятора дымоудаления:  ",
                                u"Характеристики вентилятора дымоудаления",
                                u"Основные размеры вентилятора дымоудаления:"}),
    [](const auto &info) { return std::string(info.param.label); });

// FanReportRows lays out 14 rows. The first two hold the duty flow and pressure. The pressure
// label passed in becomes row 4's label. Rows 3 to 13 hold the eleven sheet values in order, and
// row 14 holds the system number.
TEST(FanReportRowsTest, GeneralRowsCarryTheDutyPointTheSheetValuesAndTheSystemNumber)
{
    const QVector<FanReportRow> rows =
        FanReportRows(5000, 500, QStringLiteral("Статическое давление - Psv, Па"), test::SampleSheetValues(),
                      QStringLiteral("П1"));
    ASSERT_EQ(rows.size(), 14);
    const QStringList labels = {
        QStringLiteral("Исходные данные: Расход - Q, м3/час"),
        QStringLiteral("Исходные данные: Давление - P, Па"),
        QStringLiteral("Расход воздуха - Qв, м3/час"),
        QStringLiteral("Статическое давление - Psv, Па"),
        QStringLiteral("Диаметр рабочего колеса вент-ра - D, мм"),
        QStringLiteral("Частота вращения колеса вент-ра - n, об/мин"),
        QStringLiteral("Размеры сечения канала [А*В]/(диам), мм*мм"),
        QStringLiteral("Полюсность электродвигателя"),
        QStringLiteral("Количество фаз электродвигателя"),
        QStringLiteral("Шум к выходу - Lw, dB(A)"),
        QStringLiteral("Скорость воздуха в канале, м/сек"),
        QStringLiteral("Мощность установочная, кВт"),
        QStringLiteral("Масса, кг"),
        QStringLiteral("Номер системы"),
    };
    // The duty numbers 5000 and 500 are expected as plain integers, followed by the sheet and the
    // system number.
    QStringList values = {QStringLiteral("5000"), QStringLiteral("500")};
    values << test::SampleSheetValues() << QStringLiteral("П1");
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(rows[i].label, labels[i]) << "row " << i + 1;
        EXPECT_EQ(rows[i].value, values[i]) << "row " << i + 1;
    }
    // A short hand-over prints empty values instead of shifting the rows.
    const QVector<FanReportRow> partial = FanReportRows(1, 2, QString(), {QStringLiteral("7")}, QString());
    ASSERT_EQ(partial.size(), 14);
    EXPECT_EQ(partial[2].value, QStringLiteral("7"));
    EXPECT_TRUE(partial[12].value.isEmpty());
}

TEST(FanReportRowsTest, SmokeRowsNameThePressureKindAndTheFireResistance)
{
    const QStringList sheet = {QStringLiteral("9800"), QStringLiteral("610"), QStringLiteral("630"),
                               QStringLiteral("1450"), QStringLiteral("4"),   QStringLiteral("3"),
                               QStringLiteral("400^"), QStringLiteral("5,5"), QStringLiteral("120")};
    const QVector<FanReportRow> full = SmokeFanReportRows(9500, 600, true, sheet, QStringLiteral("ДУ-2"));
    // Two leading rows, then the nine sheet values at indices 2 to 10, then the system number at
    // 11: 2 + 9 + 1 = 12.
    ASSERT_EQ(full.size(), 12);
    EXPECT_EQ(full[0].label, QStringLiteral("Заданная производительность, куб.м/час"));
    EXPECT_EQ(full[0].value, QStringLiteral("9500"));
    EXPECT_EQ(full[3].label, QStringLiteral("Полное давление при зад-й т-ре, Па"));
    EXPECT_EQ(full[3].value, QStringLiteral("610"));
    EXPECT_EQ(full[8].label, QStringLiteral("Огнестойкость:"));
    EXPECT_EQ(full[8].value, QStringLiteral("400^"));
    EXPECT_EQ(full[10].value, QStringLiteral("120"));
    EXPECT_EQ(full[11].value, QStringLiteral("ДУ-2"));
    // The boolean only switches row 4's label between full and static pressure.
    EXPECT_EQ(SmokeFanReportRows(9500, 600, false, sheet, {})[3].label,
              QStringLiteral("Статическое давление при зад-й т-ре, Па"));
}

// FanDrawingFile turns "/" in the name into a space. It looks for the name as built first, then
// its Latin copy. A file that does not load as a picture is treated as absent.
TEST(FanDrawingFileTest, SlashBecomesBlankThenTheLatinCopyIsTried)
{
    test::ScopedDataFolder data;
    const QString name = QStringLiteral("ВКП 3/4-2");
    // No picture at all: empty, silently.
    EXPECT_TRUE(FanDrawingFile(name).isEmpty());

    // Only the Latin copy (made by the transliteration command) is present.
    test::SamplePicture(60, 40, {}).save(data.filePath(QStringLiteral("VKP 3 4-2.bmp")), "BMP");
    // The result is the full path inside data's folder, which is the folder the look-up searches.
    EXPECT_EQ(FanDrawingFile(name), data.filePath(QStringLiteral("VKP 3 4-2.bmp")));

    // The name as built wins over the Latin copy.
    test::SamplePicture(60, 40, {}).save(data.filePath(QStringLiteral("ВКП 3 4-2.bmp")), "BMP");
    EXPECT_EQ(FanDrawingFile(name), data.filePath(QStringLiteral("ВКП 3 4-2.bmp")));

    // A file that is no picture counts as missing.
    data.writeFile(QStringLiteral("ВКП 5-2.bmp"), QByteArray("not a bitmap"));
    EXPECT_TRUE(FanDrawingFile(QStringLiteral("ВКП 5-2")).isEmpty());
}

} // namespace
