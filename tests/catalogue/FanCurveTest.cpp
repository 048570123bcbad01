#include "catalogue/FanCurve.h"

#include <gtest/gtest.h>

using namespace zarnik;

namespace {

FanCurve fiveClassic()
{
    FanCurve c;
    const double q[] = {1000, 2000, 3000, 4000, 5000};
    const double p[] = {900, 800, 650, 450, 200};
    for (int i = 0; i < 5; ++i)
        c.append(q[i], p[i], 0.1 * (i + 1));
    return c;
}

TEST(CurveValueTest, StencilOfFirstAndLastSegments)
{
    const FanCurve c = fiveClassic();
    // Segment 3 uses points 1..4, segment 5 uses points 2..5.
    EXPECT_NEAR(*CurveValue(c, CurveArray::P, 2500, SegmentRule::Interior), 731.25, 1e-9);
    EXPECT_NEAR(*CurveValue(c, CurveArray::P, 4500, SegmentRule::Interior), 331.25, 1e-9);
    // Stored points are reproduced.
    EXPECT_NEAR(*CurveValue(c, CurveArray::P, 1000, SegmentRule::Interior), 900, 1e-9);
}

TEST(CurveValueTest, SegmentMembershipAtPointFlows)
{
    const FanCurve c = fiveClassic();
    EXPECT_FALSE(CurveValue(c, CurveArray::P, 5000, SegmentRule::Interior).has_value());
    EXPECT_NEAR(*CurveValue(c, CurveArray::P, 5000, SegmentRule::UpperEnd), 200, 1e-9);
    // At Q[3] the upper-end rule takes segment 3 (points 1..4) and the interior rule segment 4
    // (also points 1..4 on this curve), so both reproduce the stored point.
    EXPECT_NEAR(*CurveValue(c, CurveArray::P, 3000, SegmentRule::UpperEnd), 650, 1e-9);
    EXPECT_NEAR(*CurveValue(c, CurveArray::P, 3000, SegmentRule::Interior), 650, 1e-9);
    // At Q[4] the rules pick different stencils: the upper-end rule segment 4 (points 1..4),
    // the interior rule segment 5 (points 2..5).
    EXPECT_NEAR(*CurveValue(c, CurveArray::P, 4000, SegmentRule::UpperEnd), 450, 1e-9);
    EXPECT_NEAR(*CurveValue(c, CurveArray::P, 4000, SegmentRule::Interior), 450, 1e-9);
    EXPECT_FALSE(CurveValue(c, CurveArray::P, 999, SegmentRule::UpperEnd).has_value());
    EXPECT_FALSE(CurveValue(c, CurveArray::P, 5001, SegmentRule::UpperEnd).has_value());
}

TEST(CurveValueTest, ShortOrUnsortedCurvesGiveNoValue)
{
    FanCurve three;
    three.append(1000, 500);
    three.append(2000, 400);
    three.append(3000, 200);
    EXPECT_FALSE(CurveValue(three, CurveArray::P, 1500, SegmentRule::Interior).has_value());

    FanCurve unsorted = fiveClassic();
    unsorted.Q[3] = 1500; // 1000, 2000, 1500, ...
    EXPECT_FALSE(CurveValue(unsorted, CurveArray::P, 1200, SegmentRule::Interior).has_value());
}

TEST(OperatingFlowTest, FindsTheCrossingAndStaysOnTheCurve)
{
    const FanCurve c = fiveClassic();
    const double k = 650.0 / (3000.0 * 3000.0);
    EXPECT_NEAR(OperatingFlow(c, k, 1000, 5000), 3000, 0.5);
    EXPECT_NEAR(OperatingFlow(c, k, 1000, 5000, 0.01), 3000, 0.01);
    // A system curve so flat that the fan never meets it: the search ends at the last point.
    EXPECT_LE(OperatingFlow(c, 1e-9, 1000, 9000), 5000.0);
    EXPECT_GT(OperatingFlow(c, 1e-9, 1000, 9000), 4999.0);
}

} // namespace
