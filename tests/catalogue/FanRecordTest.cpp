// Fan records: curve reading, displayed names, series.
#include "catalogue/FanRecord.h"
#include "platform/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zarnik;

namespace {

// Fills the four 20-cell blocks for each listed point i: flow 1000*i in cells[i], pressure
// 900-10*i in cells[i+20], power 0.5+0.1*i in cells[i+40] and the fourth value 60+i in
// cells[i+60]. Point 5, for example, gives 5000, 850, 1.0 and 65.
FanRecord withPoints(std::initializer_list<int> filled)
{
    FanRecord r;
    for (int i : filled) {
        r.cells[i] = 1000.0 * i;
        r.cells[i + 20] = 900.0 - 10 * i;
        r.cells[i + 40] = 0.5 + 0.1 * i;
        r.cells[i + 60] = 60.0 + i;
    }
    return r;
}

TEST(FanRecordCurveTest, StopsAtTheFirstEmptyFlow)
{
    // Column 7 is filled but lies beyond the empty column 6, so it is not part of the curve.
    const FanCurve c = withPoints({1, 2, 3, 4, 5, 7}).curve();
    // Curve arrays are indexed from 1, so index 5 is the fifth point, read from cells 5, 25, 45
    // and 65.
    ASSERT_EQ(c.n, 5);
    EXPECT_DOUBLE_EQ(c.Q[5], 5000.0);
    EXPECT_DOUBLE_EQ(c.P[5], 850.0);
    EXPECT_DOUBLE_EQ(c.Nw[5], 1.0);
    EXPECT_DOUBLE_EQ(c.X4[5], 65.0);

    // Without point 1 the very first flow is empty, so the curve has no points although points 2
    // to 5 are filled.
    EXPECT_EQ(withPoints({2, 3, 4, 5}).curve().n, 0);

    FanRecord full;
    for (int i = 1; i <= 80; ++i)
        full.cells[i] = i;
    // With all 80 cells filled every flow is present and n reaches 20, one point per cell of each
    // block.
    EXPECT_EQ(full.curve().n, 20);
}

TEST(FanRecordCurveTest, AnUnreadableUsedPointMakesTheCurveUnusable)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *what;
        int column;
        std::optional<double> value; // NaN: a cell holding text or infinity
        int n;
        bool usable;
    };
    // Column 0 marks the untouched record. n stays 4 in every case, so damage decides usability,
    // not length. An empty or unreadable pressure, power or flow spoils the curve, and a bad
    // fourth value reads as 0. Column 25 belongs to point 5, which has no flow, so damage there
    // does not matter.
    const Case cases[] = {
        {"intact", 0, std::nullopt, 4, true},
        {"empty pressure", 22, std::nullopt, 4, false},
        {"empty power", 44, std::nullopt, 4, false},
        {"text in a pressure", 23, nan, 4, false},
        {"text in a flow: still a point", 3, nan, 4, false},
        {"empty fourth value reads as 0", 63, std::nullopt, 4, true},
        {"text in a fourth value reads as 0", 61, nan, 4, true},
        {"damage beyond the last flow", 25, nan, 4, true},
    };
    for (const Case &c : cases) {
        FanRecord r = withPoints({1, 2, 3, 4});
        if (c.column)
            r.cells[c.column] = c.value;
        const FanCurve curve = r.curve();
        EXPECT_EQ(curve.n, c.n) << c.what;
        EXPECT_EQ(curve.isUsable(), c.usable) << c.what;
        // CurveValue must agree with isUsable: a damaged curve yields no pressure at 2500 either.
        EXPECT_EQ(CurveValue(curve, CurveArray::P, 2500, SegmentRule::Interior).has_value(), c.usable)
            << c.what;
        // Columns 61 to 80 hold the fourth value, so column 63 maps to X4[3]. It must read as 0
        // rather than as NaN or a missing value.
        if (c.column > 60) {
            EXPECT_EQ(curve.X4[c.column - 60], 0.0) << c.what;
        }
    }
}

// Scaling multiplies pressure, power and the fourth value by the factor but keeps the flows. An
// empty cell such as 25 stays empty instead of becoming 0.
TEST(FanRecordCurveTest, SmokeScalingLeavesFlowsAndEmptyCells)
{
    FanRecord r = withPoints({1, 2, 3, 4});
    const FanRecord hot = WithScaledCurve(r, 293.0 / 673.0);
    EXPECT_DOUBLE_EQ(*hot.cells[1], *r.cells[1]);
    EXPECT_DOUBLE_EQ(*hot.cells[21], *r.cells[21] * 293.0 / 673.0);
    EXPECT_DOUBLE_EQ(*hot.cells[44], *r.cells[44] * 293.0 / 673.0);
    EXPECT_DOUBLE_EQ(*hot.cells[61], *r.cells[61] * 293.0 / 673.0);
    EXPECT_FALSE(hot.cells[25].has_value());
}

struct NameCase
{
    const char *name;
    bool autoName;
    int d;
    int polus;
    bool fazkol;
    const char *manualName;
    const char *expected;
    const char *expectedSmoke;
};

class DisplayedNameTest : public ::testing::TestWithParam<NameCase>
{
};

// Each name is built under both decimal separators, so the D-derived size such as 2,5 must come
// out with a comma under either one.
TEST_P(DisplayedNameTest, SameOnEveryLocale)
{
    const NameCase &c = GetParam();
    FanRecord r;
    r.Name = QString::fromUtf8(c.name);
    r.AutoName = c.autoName;
    r.D = c.d;
    r.Polus = c.polus;
    r.Fazkol = c.fazkol;
    r.ManualName = QString::fromUtf8(c.manualName);
    for (QChar separator : {QChar(','), QChar('.')}) {
        ScopedDecimalSeparator scoped(separator);
        EXPECT_EQ(DisplayedFanName(r), QString::fromUtf8(c.expected)) << "separator " << separator.toLatin1();
        EXPECT_EQ(DisplayedSmokeFanName(r), QString::fromUtf8(c.expectedSmoke))
            << "separator " << separator.toLatin1();
    }
}

// Automatic names are traced as the series, D/100, the poles and a phase digit. ЛР with D 250, 2
// poles and fazkol true gives ЛР 2,5-2-3, and fazkol false ends in 1 instead. The smoke form ends
// in ДУ followed by the poles. A manual name is appended to the series as it stands.
INSTANTIATE_TEST_SUITE_P(
    Names, DisplayedNameTest,
    ::testing::Values(NameCase{"ЛР 2,5", true, 250, 2, true, "", "ЛР 2,5-2-3", "ЛР 2,5ДУ-2"},
                      NameCase{"ЯРМА 3,15", true, 315, 4, false, "", "ЯРМА 3,15-4-1", "ЯРМА 3,15ДУ-4"},
                      NameCase{"ЛРД 10", true, 1000, 6, true, "", "ЛРД 10-6-3", "ЛРД 10ДУ-6"},
                      NameCase{"КРОД 5,6", true, 560, 4, true, "", "КРОД 5,6-4-3", "КРОД 5,6ДУ-4"},
                      // A manual name ignores D, poles and phases.
                      NameCase{"ЛР 12", false, 1200, 4, true, "12-AB", "ЛР 12-AB", "ЛР 12-AB"},
                      NameCase{"ТНЛ 400", false, 315, 4, false, "40-4/1", "ТНЛ 40-4/1", "ТНЛ 40-4/1"},
                      // A name without a blank is its own series.
                      NameCase{"ГОМС", true, 400, 8, true, "", "ГОМС 4-8-3", "ГОМС 4ДУ-8"}));

// Leading blanks are skipped, so the series is the first blank-free run. A name with no blank is
// returned whole, and an empty name stays empty.
TEST(SeriesOfTest, TextBeforeTheFirstBlank)
{
    EXPECT_EQ(SeriesOf(QStringLiteral("ЛР-40-15 2,5")), QStringLiteral("ЛР-40-15"));
    EXPECT_EQ(SeriesOf(QStringLiteral("ТН 3,15 исп.2")), QStringLiteral("ТН"));
    EXPECT_EQ(SeriesOf(QStringLiteral("ЯРМА")), QStringLiteral("ЯРМА"));
    EXPECT_EQ(SeriesOf(QStringLiteral("  ГОМС 4 ")), QStringLiteral("ГОМС"));
    EXPECT_EQ(SeriesOf(QString()), QString());
}

TEST(SeriesFilterTest, ModesSplitTheSeries)
{
    struct Case
    {
        const char *name;
        bool general, pressurization;
    };
    const Case cases[] = {
        {"ЛР-40-15 2,5", true, true}, {"ТН 3,15", true, false}, {"ТНР 5", true, false},
        {"ТНЛ 400", true, false},     {"ГОМС 4", true, false},  {"ЛР-40-16 3", false, true},
        {"ЯРМА 4,5", false, true},    {"ВРП 5", false, true},   {"КТН 2", false, true},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        // ЛР-40-15 is the only case accepted by both modes; each other case is accepted by exactly
        // one, while All accepts every name.
        EXPECT_EQ(SeriesFilterAccepts(SeriesFilter::GeneralPurpose, name), c.general) << c.name;
        EXPECT_EQ(SeriesFilterAccepts(SeriesFilter::Pressurization, name), c.pressurization) << c.name;
        EXPECT_TRUE(SeriesFilterAccepts(SeriesFilter::All, name));
    }
}

} // namespace
