// The pressurization equations: the worked values of the method for every scheme, the figure and
// table fits, the duct loss, and the stop on an equation without a finite value.
#include "pressurization/PressurizationFormulas.h"
#include "QtPrinters.h"
#include "platform/DecimalSeparator.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {

// The defaults of a new window with one straight duct of 0.5 m diameter and 10 m per fan.
PressurizationAccepted building(int scheme)
{
    // The scheme picks which equations appear in the report and how many fans the result holds.
    PressurizationAccepted a;
    a.tn = 15;
    a.v = 2;
    a.N = 10;
    a.h = 3;
    a.n = 4;
    a.b = 1;
    a.m = 2;
    a.A = 1;
    a.G = 5000;
    a.tambur = true;
    a.scheme = scheme;
    a.Nz = 4;
    SectionRecord duct;
    duct.Fi = 0.5;
    duct.Li = 10;
    // Every fan slot gets the same duct, including slots that the chosen scheme does not use.
    for (auto &sections : a.sections)
        sections = {duct};
    return a;
}

// The value line of equation `number`, or empty.
QString valueLine(const QStringList &report, const QString &number)
{
    // Finds the heading "  (number) ..." at the start of a line. Escaping keeps labels such as
    // "2а" literal, so "2" cannot match "2а". The value is the line after the heading.
    const qsizetype i = report.indexOf(QRegularExpression(
        QStringLiteral("^  \\(") + QRegularExpression::escape(number) + QStringLiteral("\\) .*")));
    // Empty when the heading is absent or is the report's last line.
    return i >= 0 && i + 1 < report.size() ? report.at(i + 1) : QString();
}

PressurizationResult run(const PressurizationAccepted &a)
{
    const Validated<PressurizationResult> r = CalculatePressurization(a);
    // On failure, the refusal messages are joined with "|" into the assertion text.
    EXPECT_TRUE(r.ok()) << r.failure.messages.join(QLatin1Char('|')).toStdString();
    // A default result on failure lets the later checks fail instead of dereferencing an empty
    // value.
    return r.ok() ? *r.accepted : PressurizationResult();
}

TEST(PressurizationSchemeTest, SchemeOneWorkedValues)
{
    // Pins '.' as the decimal separator, because the expected report lines are compared as exact
    // text.
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const PressurizationResult r = run(building(1));
    EXPECT_EQ(r.report.mid(0, 2), (QStringList{QStringLiteral("     РАСЧЕТНЫЕ ВЕЛИЧИНЫ:"), QString()}));
    EXPECT_EQ(r.report.at(2), QStringLiteral("  (1) Давление в лифтовой шахте на 1-м этаже:"));
    EXPECT_EQ(r.report.at(3),
              QStringLiteral("          Pш1 = 0.7*КВАДРАТ(v)*Ro + 20= 0.7*4*1.22 + 20 = 23.43 Па."));
    EXPECT_EQ(
        valueLine(r.report, QStringLiteral("2")),
        QStringLiteral("          Gш1 = 1930 + 1000*КОРЕНЬ(11*Pш1 - 10)= 1930 + 1000*КОРЕНЬ(11*23.43 - 10) = "
                       "17670.1 кг/час."));
    // With b = 1, the door correction (2а) applies: 1.67*1*17670.1 = 29509.1.
    EXPECT_EQ(valueLine(r.report, QStringLiteral("2а")),
              QStringLiteral("          Gш1 = 1.67*b*Gш1= 1.67*1*17670.1 = 29509.1 кг/час."));
    EXPECT_EQ(
        valueLine(r.report, QStringLiteral("3")),
        QStringLiteral("          Gср = 1050 + 5.2*КОРЕНЬ(Pш1) + 20*(N - 1) + 30*(n - 4)= 1050 + 5.2*4.84 + "
                       "20*(10 - 1) + 30*(4 - 4) = 1255.17 кг/час."));
    EXPECT_TRUE(valueLine(r.report, QStringLiteral("4")).endsWith(QStringLiteral(" = 39005.6 кг/час.")));
    // (4а) is (4) divided by 1.2: 39005.6/1.2 = 32504.7, the fan's flow below.
    EXPECT_TRUE(valueLine(r.report, QStringLiteral("4а")).endsWith(QStringLiteral(" = 32504.7 м3/час.")));
    // Pв = Pc(Qш) + Pш1 + N*h*(0.4 - 0.0293*15), the duct loss worked out by hand.
    EXPECT_EQ(
        valueLine(r.report, QStringLiteral("5")),
        QStringLiteral("          Pв = Pc + Pш1 + N*h*(Y~Y)= 492.27 + 23.43 + 10*3*-0.03 = 514.52 Па."));
    // Scheme one has a single fan; its flow is (4а) and its pressure is (5).
    ASSERT_EQ(r.fans.size(), 1u);
    EXPECT_NEAR(r.fans[0].flow, 32504.70, 0.01);
    EXPECT_NEAR(r.fans[0].pressure, 514.52, 0.01);
}

TEST(PressurizationSchemeTest, SchemeOneWithDoorLeavesOfSixTenthsHasNoCorrection)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    PressurizationAccepted a = building(1);
    // With leaves of 0.6 m, no (2а) line appears and (4) drops from 39005.6 to 27166.7.
    a.b = 0.6;
    const PressurizationResult r = run(a);
    EXPECT_TRUE(valueLine(r.report, QStringLiteral("2а")).isEmpty());
    EXPECT_TRUE(valueLine(r.report, QStringLiteral("4")).endsWith(QStringLiteral(" = 27166.7 кг/час.")));
}

TEST(PressurizationSchemeTest, SchemeTwoReportsANegativeShaftFlow)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const PressurizationResult r = run(building(2));
    EXPECT_TRUE(
        valueLine(r.report, QStringLiteral("3")).endsWith(QStringLiteral("= 2*23.43 - 0.1*100 = 36.86 Па.")));
    EXPECT_EQ(valueLine(r.report, QStringLiteral("4")),
              QStringLiteral(
                  "          определяем по рис.3 МДС 41-1.99 в зависимости от Pш1 и этажности здания. Gср "
                  "= 501.24 кг/час."));
    EXPECT_TRUE(valueLine(r.report, QStringLiteral("5")).endsWith(QStringLiteral(" = 13916.9 кг/час.")));
    EXPECT_TRUE(valueLine(r.report, QStringLiteral("6")).endsWith(QStringLiteral(" = 23428.1 кг/час.")));
    EXPECT_TRUE(valueLine(r.report, QStringLiteral("7")).endsWith(QStringLiteral(" Gк = 24412.5 кг/час.")));
    // A negative shaft flow is reported as computed, and the run is not refused.
    EXPECT_EQ(valueLine(r.report, QStringLiteral("8")),
              QStringLiteral("          Gш = Gоб - Gк= 23428.1 - 24412.5 = -984.38 кг/час."));
    ASSERT_EQ(r.fans.size(), 1u);
    // The fan's flow is the mass flow of (6), 23428.1 kg/h, divided by 1.2.
    EXPECT_NEAR(r.fans[0].flow, 23428.089 / 1.2, 0.01);
    EXPECT_NEAR(r.fans[0].pressure, 313.27, 0.01);
}

// Schemes 3 and 4, computed by hand from the method's formulas (Pкш = 50, the figure-4 fit of
// scheme 3 and the figure-7 fit, the duct loss under the scheme factor).
TEST(PressurizationSchemeTest, SchemesThreeAndFourGiveEveryFan)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const PressurizationResult three = run(building(3));
    ASSERT_EQ(three.fans.size(), 2u);
    EXPECT_EQ(valueLine(three.report, QStringLiteral("2")), QStringLiteral("          Pкш = 50 = 50 Па."));
    // Fan 1 carries the difference of the two hand-computed mass flows, and fan 2 carries the
    // smaller one, each divided by 1.2.
    EXPECT_NEAR(three.fans[0].flow, (25166.8837 - 21306.9622) / 1.2, 0.01);
    EXPECT_NEAR(three.fans[0].pressure, 76.61, 0.01);
    EXPECT_NEAR(three.fans[1].flow, 21306.9622 / 1.2, 0.01);
    EXPECT_NEAR(three.fans[1].pressure, 694.90, 0.01);

    PressurizationAccepted a = building(4);
    // Six floors per zone. Scheme 4 gives three fans.
    a.Nz = 6;
    const PressurizationResult four = run(a);
    ASSERT_EQ(four.fans.size(), 3u);
    EXPECT_EQ(valueLine(four.report, QStringLiteral("3")),
              QStringLiteral("          Pш1 = a + б*Pвс - д*Pкш= 11.25 + 1.66*23.43 - 0.53*50 = 23.39 Па."));
    EXPECT_EQ(valueLine(four.report, QStringLiteral("6")),
              QStringLiteral(
                  "          Gобн = Gср*(Nз - 1) + Gдв +Gд= 1915.48*(6 - 1) + 13916.9  = 23494.3 кг/час."));
    EXPECT_NEAR(four.fans[0].flow, 2232.80, 0.01);
    EXPECT_NEAR(four.fans[0].pressure, 43.11, 0.01);
    EXPECT_NEAR(four.fans[1].flow, 16897.94, 0.01);
    EXPECT_NEAR(four.fans[1].pressure, 1269.41, 0.01);
    EXPECT_NEAR(four.fans[2].flow, 17134.77, 0.01);
    EXPECT_NEAR(four.fans[2].pressure, 1303.85, 0.01);
    // The summary closes the report: three flows and three pressures.
    EXPECT_EQ(four.report.at(four.report.size() - 3),
              QStringLiteral("  (14г) Давление вентилятора подачи воздуха в нижнюю зону лестничной клетки:"));
}

TEST(PressurizationFitTest, DuctLossGrowsWithTheSchemeFactor)
{
    SectionRecord straight;
    straight.Fi = 0.5; // diameter
    straight.Li = 10;
    // A 0.5 m duct of 10 m at 10000 m3/h with factor 1 loses 46.59 Pa.
    EXPECT_NEAR(DuctLoss({straight}, 10000, 1), 46.59, 0.005);
    // Doubling the scheme factor quadruples the loss, so the factor enters squared.
    EXPECT_NEAR(DuctLoss({straight}, 10000, 2), 4 * DuctLoss({straight}, 10000, 1), 1e-9);
    // A fitting's size is its flow area: w = Q/(3600*Fi), d = sqrt(Fi/0.785).
    SectionRecord bend;
    // Kind 3 is a bend. An area of 0.785 m2 means a 1 m diameter, and Gi is its loss coefficient.
    bend.kind = 3;
    bend.Fi = 0.785;
    bend.Gi = 0.38;
    const double w = 10000 / (3600 * 0.785);
    // The bend adds 0.6*w*w*Gi on top of the straight duct: w = 10000/2826 ≈ 3.54 m/s, which adds
    // about 2.85 Pa.
    EXPECT_NEAR(DuctLoss({straight, bend}, 10000, 1), 46.59 + 0.6 * w * w * 0.38, 0.005);
}

TEST(PressurizationFitTest, FloorClassesAndSchemeFactors)
{
    // Up to 14 floors gives class 14, 15 to 20 floors give 20, and 21 floors or more give 27
    // (checked up to 40).
    const std::pair<double, int> floors[] = {{1, 14}, {14, 14}, {15, 20}, {20, 20}, {21, 27}, {40, 27}};
    for (const auto &[N, K] : floors)
        EXPECT_EQ(FloorClass(N), K) << N;
    // Schemes one and two share factor 1, and schemes three and four use 2 and 3.
    EXPECT_EQ(SchemeFlowFactor(1), 1);
    EXPECT_EQ(SchemeFlowFactor(2), 1);
    EXPECT_EQ(SchemeFlowFactor(3), 2);
    EXPECT_EQ(SchemeFlowFactor(4), 3);
}

TEST(PressurizationFitTest, PkshTableAndRule)
{
    struct Case
    {
        int K;
        double m, n, Pvs, table, rule;
    };
    // In every case shown, the rule equals the table value capped at 50. With the example numbers:
    // 60 becomes 50, 105 becomes 50, and 40 stays 40.
    const Case cases[] = {
        {20, 3, 16, 90, 40, 40},  // between 80 and 100
        {20, 3, 16, 70, 60, 50},  // not below 50
        {20, 3, 16, 130, 10, 10}, // beyond the last column
        {20, 3, 16, 10, 105, 50}, // before the first
        {14, 2, 16, 110, 14.5, 14.5}, {14, 2, 16, 120, 17, 17},
    };
    for (const Case &c : cases) {
        const int row = PkshRow(c.K, c.m, c.n);
        // Row 0 means the table has no row for this class, lift count and door count.
        ASSERT_NE(row, 0);
        EXPECT_NEAR(PkshTableValue(row, c.Pvs), c.table, 1e-9) << c.K << " " << c.Pvs;
        EXPECT_NEAR(PkshRule(c.K, c.m, c.n, c.Pvs), c.rule, 1e-9) << c.K << " " << c.Pvs;
    }
    EXPECT_EQ(PkshRow(14, 3, 8), 0);
    // Without a row, the rule answers 50.
    EXPECT_EQ(PkshRule(14, 3, 8, 90), 50);
    EXPECT_EQ(PkshRow(20, 3, 12), 0);
}

TEST(PressurizationFitTest, ZoneTableAndFigureSevenInterpolateBetweenAnchors)
{
    struct Case
    {
        double m, Nz, a, b, d;
    };
    // Includes the exact anchors and the points between them. For example, m = 2 with Nz = 6 gives
    // d = 0.535, between the neighbouring anchors.
    const Case cases[] = {{2, 6, 11.25, 1.66, 0.535}, {2, 10, 20, 1.87, 0.275},  {2, 3, 10, 1.6, 0.6},
                          {2, 12, 25, 1.9, 0.22},     {3, 8, 9.25, 1.61, 0.425}, {4, 5, 5, 1.44, 0.7}};
    for (const Case &c : cases) {
        const ZoneCoefficients z = ZoneTable(c.m, c.Nz);
        EXPECT_NEAR(z.a, c.a, 1e-9) << c.m << " " << c.Nz;
        EXPECT_NEAR(z.b, c.b, 1e-9) << c.m << " " << c.Nz;
        EXPECT_NEAR(z.d, c.d, 1e-9) << c.m << " " << c.Nz;
    }
    // Neighbouring floor counts give different fit values, so Figure7 steps by the exact count.
    EXPECT_NEAR(Figure7(10).p4, 0.645, 1e-12);
    EXPECT_NEAR(Figure7(11).p4, 0.66, 1e-12);
    EXPECT_NEAR(Figure7(7).p2, 3.26, 1e-12);
    EXPECT_NEAR(Figure7(6).p1, -0.006, 1e-12);
    EXPECT_NEAR(Figure4Scheme3(14, 2, 12).p4, 0.56, 1e-12);
    // Six floors lies halfway between anchors, so c is 47.2 plus half of 32.8, which is 63.6.
    EXPECT_NEAR(Figure3(20, 6).c, 47.2 + 32.8 / 2, 1e-12);
    EXPECT_NEAR(Figure3(27, 12).a, 0.58, 1e-12);
}

TEST(PressurizationFailureTest, AnEquationWithoutAFiniteValueStopsTheRun)
{
    // A hot day makes the figure-3 argument negative: its power has no real value.
    PressurizationAccepted hot = building(2);
    // At 100 degrees the run is refused at equation (4) with one message, and it returns no
    // result.
    hot.tn = 100;
    Validated<PressurizationResult> r = CalculatePressurization(hot);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure.messages,
              QStringList{QStringLiteral(
                  "Расчет остановлен: уравнение (4) не дает конечного числа (корень или степень "
                  "отрицательного числа, деление на ноль). Проверьте исходные данные.")});
    // Absolute zero divides the density by nought.
    PressurizationAccepted cold = building(1);
    // The check at -273 only asserts that the first message names equation (1).
    cold.tn = -273;
    r = CalculatePressurization(cold);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.failure.messages.first().contains(QStringLiteral("уравнение (1)")));
}

} // namespace
