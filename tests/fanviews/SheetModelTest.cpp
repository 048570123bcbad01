/*
 * Checks the fan sheet's model functions: octave band levels derived from an outlet noise level
 * and the fan's series, curve densification on four-point Lagrange stencils, placing a duty point
 * on the drawn curves, flow stepping and mark texts, the flat power axis, and loading a fan's
 * curve from the working table. Only the loading tests need SheetFixture's RAZMDIAP.db in a scoped
 * working folder; the rest work on SheetTestCurve alone.
 */
#include "SheetFixture.h"
#include "TestSupport.h"

#include "common/NumberFormat.h"
#include "fanviews/ChartCurves.h"
#include "fanviews/OctaveBands.h"
#include "fanviews/SheetCurve.h"
#include "platform/DecimalSeparator.h"
#include "platform/WorkFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// ---- octave bands ---------------------------------------------------------------------------

struct OctaveCase
{
    const char *level;
    const char *name;
    int row; // 0: nothing written
    QStringList levels;
};

class OctaveLevelsTest : public ::testing::TestWithParam<OctaveCase>
{
protected:
    // Comma separator throughout: the expected levels carry "," and a level written with "." is
    // not read as a number.
    ScopedDecimalSeparator comma{QLatin1Char(',')};
};

TEST_P(OctaveLevelsTest, AddsTheSpectrumShapeToTheOutletLevel)
{
    const OctaveCase &c = GetParam();
    // The level's number is added to the series' spectrum shape. " 80,5  dB(A) " lifts each ТН
    // level of the "78" case by 2.5, so 70 becomes 72,5. A name containing "ПЛОН" anywhere selects
    // row 2 instead of row 1.
    const auto row = OctaveLevels(QString::fromUtf8(c.level), QString::fromUtf8(c.name));
    if (c.row == 0) {
        EXPECT_FALSE(row.has_value());
        return;
    }
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->row, c.row);
    EXPECT_EQ(row->levels, c.levels);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, OctaveLevelsTest,
    ::testing::Values(
        OctaveCase{"78 dB(A)", "ТН 5-4-3", 1, {"70", "72", "67", "74", "72", "73", "68", "62"}},
        OctaveCase{"78 dB(A)", "ПЛОН 4,5-4-3", 2, {"75", "80", "76", "73", "75", "67,5", "62,5", "59"}},
        // the series word counts anywhere in the name
        OctaveCase{"78", "КРЫШ ПЛОН-2", 2, {"75", "80", "76", "73", "75", "67,5", "62,5", "59"}},
        OctaveCase{
            " 80,5  dB(A) ", "ТН 5-4-3", 1, {"72,5", "74,5", "69,5", "76,5", "74,5", "75,5", "70,5", "64,5"}},
        OctaveCase{"0", "ТН 5-4-3", 0, {}}, OctaveCase{"", "ТН 5-4-3", 0, {}},
        OctaveCase{"-3", "ТН 5-4-3", 0, {}}, OctaveCase{"шум", "ТН 5-4-3", 0, {}},
        // the other decimal separator is no number here
        OctaveCase{"78.5", "ТН 5-4-3", 0, {}}));

// ---- curve densification ----------------------------------------------------------------------

double Lagrange(const FanCurve &c, int first, double x)
{
    // Cubic Lagrange interpolation through points first..first+3 of the 1-based arrays, evaluated
    // at x. It is the reference each densified point is compared with.
    double v = 0;
    for (int i = first; i < first + 4; ++i) {
        double t = c.P[i];
        for (int m = first; m < first + 4; ++m) {
            if (m != i)
                t *= (x - c.Q[m]) / (c.Q[i] - c.Q[m]);
        }
        v += t;
    }
    return v;
}

TEST(DensifyCurveTest, TwentyPointsPerIntervalOnTheStencilOfEachInterval)
{
    const FanCurve c = SheetTestCurve(7);
    const QVector<QPointF> drawn = DensifyCurve(c, CurveArray::P);
    // 7 stored points give 6 intervals, 20 drawn points each.
    ASSERT_EQ(drawn.size(), 20 * 6);
    // The first stored point is not drawn; the last one is, with its stored value.
    EXPECT_DOUBLE_EQ(drawn.first().x(), 1050.0);
    EXPECT_DOUBLE_EQ(drawn.last().x(), 7000.0);
    EXPECT_NEAR(drawn.last().y(), c.P[7], 1e-9);
    // Interval k (points k and k+1) uses the points 1..4 for k = 1, 2 and k-2..k+1 from k = 3 on.
    const int firstPoint[] = {0, 1, 1, 1, 2, 3, 4};
    for (int k = 1; k <= 6; ++k) {
        // m = 1, 7 and 20 sample the start, middle and end of each interval; m = 20 lands exactly
        // on Q[k+1]. For k = 6 the stencil is points 4..7.
        for (int m : {1, 7, 20}) {
            const QPointF p = drawn[(k - 1) * 20 + (m - 1)];
            EXPECT_DOUBLE_EQ(p.x(), c.Q[k] + m * (c.Q[k + 1] - c.Q[k]) / 20.0);
            EXPECT_NEAR(p.y(), Lagrange(c, firstPoint[k], p.x()), 1e-9) << "interval " << k << " m " << m;
        }
    }
}

TEST(DensifyCurveTest, CurvesTheStencilCannotServeAreDrawnThroughTheirPoints)
{
    FanCurve three;
    three.append(1000, 500, 1);
    three.append(2000, 400, 1.5);
    three.append(3000, 200, 1.8);
    EXPECT_EQ(DensifyCurve(three, CurveArray::P),
              (QVector<QPointF>{QPointF(1000, 500), QPointF(2000, 400), QPointF(3000, 200)}));
    FanCurve repeated = SheetTestCurve(5);
    repeated.Q[3] = repeated.Q[2]; // two points at one flow would divide by zero
    // The repeated flow makes the curve fall back to its 5 stored points as they stand.
    EXPECT_EQ(DensifyCurve(repeated, CurveArray::P).size(), 5);
    EXPECT_TRUE(DensifyCurve(FanCurve{}, CurveArray::P).isEmpty());
}

// ---- duty point -------------------------------------------------------------------------------

TEST(DutyPointTest, StandsOnTheDrawnCurvesWithThePressureRounded)
{
    const FanCurve c = SheetTestCurve(7);
    // The indices 0, 13, 45, 77 and 118 sit in the first, an inner and the last intervals. A duty
    // point at their x must match the densified pressure after RoundEven and the densified power
    // unrounded.
    const ChartCurves curves = ChartCurves::FromFanCurve(c, 3500, true);
    const QVector<QPointF> pressure = DensifyCurve(c, CurveArray::P);
    const QVector<QPointF> power = DensifyCurve(c, CurveArray::Nw);
    for (int index : {0, 13, 45, 77, 118}) {
        const double x = pressure[index].x();
        const auto point = PlaceDutyPoint(curves, x);
        ASSERT_TRUE(point.has_value()) << x;
        EXPECT_EQ(point->pressure, double(RoundEven(pressure[index].y()))) << x;
        ASSERT_TRUE(point->power.has_value());
        EXPECT_NEAR(*point->power, power[index].y(), 1e-9) << x; // power is not rounded
    }
}

TEST(DutyPointTest, TheCurveEndsPlaceNothingBeyondThem)
{
    const FanCurve c = SheetTestCurve(7);
    const ChartCurves curves = ChartCurves::FromFanCurve(c, 0, true);
    EXPECT_FALSE(PlaceDutyPoint(curves, 7000).has_value()); // the last point belongs to no interval
    EXPECT_FALSE(PlaceDutyPoint(curves, 7000.5).has_value());
    EXPECT_FALSE(PlaceDutyPoint(curves, 999.9).has_value());
    // Exactly 1000 lies on the first interval and gives P[1] rounded.
    const auto first = PlaceDutyPoint(curves, 1000);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->pressure, double(RoundEven(c.P[1])));
    EXPECT_FALSE(PlaceDutyPoint(ChartCurves{}, 1000).has_value());
}

TEST(DutyPointTest, SmokeChartsCarryNoPowerAndShortCurvesAreReadOnTheirLines)
{
    // With false the chart has no power curve, so the placed point has a pressure but no power.
    const ChartCurves smoke = ChartCurves::FromFanCurve(SheetTestCurve(7), 0, false);
    const auto point = PlaceDutyPoint(smoke, 2500);
    ASSERT_TRUE(point.has_value());
    EXPECT_FALSE(point->power.has_value());

    FanCurve three;
    three.append(1000, 500, 1);
    three.append(2000, 400, 1.5);
    three.append(3000, 200, 1.8);
    const auto onLine = PlaceDutyPoint(ChartCurves::FromFanCurve(three, 0, true), 2500);
    ASSERT_TRUE(onLine.has_value());
    // Three points are joined by straight lines. At 2500, halfway between 2000 and 3000, pressure
    // is (400+200)/2 = 300 and power (1.5+1.8)/2 = 1.65.
    EXPECT_EQ(onLine->pressure, 300.0);
    EXPECT_NEAR(*onLine->power, 1.65, 1e-12);
}

TEST(DutyPointTest, StepsOfFiftyAndTheEntryText)
{
    // true steps up by 50, false steps down.
    double x = SteppedFlow(1000, 50, true);
    EXPECT_EQ(x, 1050);
    x = SteppedFlow(SteppedFlow(x, 50, false), 50, false);
    EXPECT_EQ(x, 950);
    // The eight-digit entry cannot show a negative flow: the point stops at 0.
    EXPECT_EQ(SteppedFlow(30, 50, false), 0);
    EXPECT_EQ(SteppedFlow(99999990, 50, true), kLargestEntryFlow);
    EXPECT_EQ(FlowEntryText(1049.5), QStringLiteral("1050")); // ties to even
    // 1050.5 also goes to 1050, its even neighbour.
    EXPECT_EQ(FlowEntryText(1050.5), QStringLiteral("1050"));
}

TEST(DutyPointTest, MarksShowTheValues)
{
    ScopedDecimalSeparator comma{QLatin1Char(',')};
    EXPECT_EQ(PressureMarkText(642), QStringLiteral("642"));
    // Three decimals with trailing zeros dropped, so 2.5 shows as "2,5" and 3.0 as "3".
    EXPECT_EQ(PowerMarkText(1.23456), QStringLiteral("1,235"));
    EXPECT_EQ(PowerMarkText(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(PowerMarkText(3.0), QStringLiteral("3"));
}

TEST(FlatPowerTest, AFlatCurveFixesTheRightAxisFromZero)
{
    // A curve flat at 1.2 fixes the axis maximum at 2.2.
    EXPECT_EQ(FlatPowerAxisMaximum({{1000, 1.2}, {2000, 1.2}, {3000, 1.2}}), 2.2);
    // equal after rounding to 0.001
    EXPECT_EQ(FlatPowerAxisMaximum({{1000, 1.2}, {2000, 1.2004}}), 2.2);
    // 1.2006 rounds to 1.201, so the curve is no longer flat and no fixed maximum is given. An
    // empty curve gives none either.
    EXPECT_FALSE(FlatPowerAxisMaximum({{1000, 1.2}, {2000, 1.2006}}).has_value());
    EXPECT_FALSE(FlatPowerAxisMaximum({}).has_value());
}

// ---- curve loading ----------------------------------------------------------------------------

class SheetCurveTest : public ::testing::Test
{
protected:
    // Each test gets its own working folder, where WriteAcceptedFans writes RAZMDIAP.db.
    ScopedWorkFolder work;
};

TEST_F(SheetCurveTest, FindsTheFanByNameIgnoringLetterCase)
{
    const FanCurve c = SheetTestCurve(6);
    // Another fan with 9 points is stored first, so n = 6 shows the right fan's curve was read.
    ASSERT_TRUE(WriteAcceptedFans(
        {{QStringLiteral("ТН 4-4-3"), SheetTestCurve(9)}, {QStringLiteral("ТН 5-4-3"), c}}));
    // The name is asked in lower case against the stored "ТН 5-4-3".
    const SheetCurveLoad load = LoadSheetCurve(QStringLiteral("тн 5-4-3"));
    ASSERT_TRUE(load.found) << load.message.toStdString();
    ASSERT_EQ(load.curve.n, 6);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_DOUBLE_EQ(load.curve.Q[i], c.Q[i]);
        EXPECT_DOUBLE_EQ(load.curve.P[i], c.P[i]);
        EXPECT_DOUBLE_EQ(load.curve.Nw[i], c.Nw[i]);
    }
}

TEST_F(SheetCurveTest, AFanMissingFromTheTableOrATableMissingGivesAClearMessage)
{
    ASSERT_TRUE(WriteAcceptedFans({{QStringLiteral("ТН 4-4-3"), SheetTestCurve(9)}}));
    SheetCurveLoad load = LoadSheetCurve(QStringLiteral("ТН 5-4-3"));
    EXPECT_FALSE(load.found);
    // The message names the fan, then ends with the advice to repeat the fan selection.
    EXPECT_TRUE(
        load.message.startsWith(QStringLiteral("Вентилятор \"ТН 5-4-3\" не найден в рабочей таблице")))
        << load.message.toStdString();
    EXPECT_TRUE(load.message.endsWith(QStringLiteral("Повторите подбор вентиляторов.")));

    // The working folder cleaned between the run and the sheet.
    ASSERT_TRUE(QFile::remove(WorkFolder::filePath(QStringLiteral("RAZMDIAP.db"))));
    // With the table file gone, the message says the file was not found, still ending with the
    // same advice.
    load = LoadSheetCurve(QStringLiteral("ТН 4-4-3"));
    EXPECT_FALSE(load.found);
    EXPECT_TRUE(load.message.contains(QStringLiteral("Файл не найден."))) << load.message.toStdString();
    EXPECT_TRUE(load.message.endsWith(QStringLiteral("Повторите подбор вентиляторов.")));
}

} // namespace
