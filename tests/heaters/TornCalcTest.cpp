// The TORN calculation: the heat output iteration, the required power, the unit counts, the jet
// at each angle, the grid as the window shows it and the refusals in the window's order.
#include "heaters/TornCalc.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "platform/DecimalSeparator.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace zarnik;
using zarnik::test::kBadNumberHint1;

namespace {

TornResult run(const TornInput &in)
{
    const Validated<TornResult> r = RunTorn(in);
    EXPECT_TRUE(r.ok()) << r.failure.messages.join(QLatin1Char('\n')).toStdString();
    return r.ok() ? *r.accepted : TornResult();
}

QStringList gridRow(const TornResult &r, int row)
{
    return r.grid.at(size_t(row)).mid(1);
}

TornInput given(const QString &power)
{
    TornInput in;
    in.powerChoice = kTornPowerGiven;
    in.Q = power;
    return in;
}

} // namespace

// Worked by hand for the defaults (tv 20, tn -20, water 80/40, type 1, V 1000, Qp 20):
// q = 9.26 * 1000^-0.263 * 2^-0.352 = 1.1793, loss = q * 1000 * 40 / 1000 = 47.17 kW, less 20 kW.
// Model 1-2 settles at Q = 12.07 kW: W = 900 * Q / 40 = 271.9 kg/h, k = 0.55 * 2000^0.64 * W^0.185
// / 1000 = 0.2011 kW/K, Q = 60 * k; dPw = 0.208 * 2.719^1.93 = 1.434 kPa; tout = 38.10; n = 3.
TEST(TornCalcTest, DefaultsWorkedByHand)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const TornResult r = run(TornInput());
    EXPECT_NEAR(r.requiredPower, 27.1746, 1e-4);
    const TornUnitResult &u = r.units[0];
    EXPECT_NEAR(u.Q, 12.0656, 1e-4);
    EXPECT_NEAR(u.W, 271.928, 1e-3);
    EXPECT_NEAR(u.dPw, 1.43404, 1e-5);
    EXPECT_NEAR(u.tout, 38.0983, 1e-4);
    EXPECT_EQ(u.n, 3);
    EXPECT_EQ(r.grid.size(), size_t(kTornGridRows));
    for (const QStringList &row : r.grid)
        EXPECT_EQ(row.size(), kTornGridColumns);
    EXPECT_EQ(r.grid[0],
              QStringList({"", "ТОРН 1-2", "ТОРН 1-3", "ТОРН 2-2", "ТОРН 2-3", "ТОРН 3-2", "ТОРН 3-3"}));
    EXPECT_EQ(r.grid[1][0], QStringLiteral("Расчетная температура наружного воздуха, С^"));
    EXPECT_EQ(gridRow(r, 6), QStringList(6, QStringLiteral("27.17")));
    EXPECT_EQ(gridRow(r, 7), QStringList(6, QStringLiteral("Тип 1")));
    EXPECT_EQ(gridRow(r, 10), QStringList({"12.07", "15.03", "16.44", "22.4", "28.19", "37.23"}));
    EXPECT_EQ(gridRow(r, 11), QStringList({"3", "2", "2", "2", "1", "1"}));
    EXPECT_EQ(gridRow(r, 12), QStringList({"271.9", "337.5", "370.4", "505.2", "634.8", "838.2"}));
    EXPECT_EQ(gridRow(r, 13), QStringList({"1.434", "1.006", "1.208", "1.271", "1.249", "1.097"}));
    EXPECT_EQ(gridRow(r, 19), QStringList({"0.11", "0.11", "0.22", "0.22", "0.25", "0.25"}));
    EXPECT_EQ(gridRow(r, 24), QStringList({"23280", "25060", "25470", "28350", "33540", "37700"}));
    EXPECT_EQ(r.grid[20][5], QStringLiteral("1273*610*515"));
    EXPECT_EQ(r.grid[22][3], QStringLiteral("3*380(1*220)"));
}

// The loop stops as soon as two successive coefficients differ by 0.001 kW/K or less; the water
// flow shown is the one of the output before the last.
TEST(TornCalcTest, IterationStopsAtTheFirstCloseCoefficientPair)
{
    const double tv = 20, tw1 = 80, tw2 = 40;
    for (int i = 0; i < kTornModelCount; ++i) {
        const TornModel &m = TornModels()[size_t(i)];
        const TornHeatOutput h = TornIterateHeatOutput(m, i, tv, tw1, tw2);
        ASSERT_TRUE(h.settled) << i;
        const double previousQ = h.W * (tw1 - tw2) / 900;
        const double k = m.c * std::pow(m.L, m.xL) * std::pow(h.W, m.xW) / 1000;
        EXPECT_DOUBLE_EQ(h.Q, (tw1 - tv) * k) << i;
        EXPECT_LE(std::fabs(previousQ / (tw1 - tv) - k), 0.001) << i;
        if (h.iterations > 1) {
            // One step earlier the pair was still apart: the Q before previousQ maps onto it.
            double Q = m.L * (i < 3 ? 25.0 : 35.0) / 3000;
            double earlier = Q;
            for (int s = 1; s < h.iterations; ++s) {
                earlier = Q;
                Q = (tw1 - tv) * m.c * std::pow(m.L, m.xL) * std::pow(900 * Q / (tw1 - tw2), m.xW) / 1000;
            }
            EXPECT_GT(std::fabs(earlier - Q) / (tw1 - tv), 0.001) << i;
            EXPECT_NEAR(Q, previousQ, 1e-9) << i;
        }
    }
    // An exchanger whose coefficient falls as the water flow rises makes the iteration swing
    // between two outputs for ever: it stops at its bound instead of hanging.
    TornModel swinging = TornModels()[0];
    swinging.xW = -1;
    const TornHeatOutput stuck = TornIterateHeatOutput(swinging, 0, tv, tw1, tw2);
    EXPECT_FALSE(stuck.settled);
    // 1-3 starts at 15 kW, which is already within the tolerance after one step.
    EXPECT_EQ(TornIterateHeatOutput(TornModels()[1], 1, tv, tw1, tw2).iterations, 1);
}

// "Задать" with Q = 100: n = ceil(100 / Q) for every model, zeros in the volume and gain rows;
// the building type row still names the chosen type.
TEST(TornCalcTest, GivenPowerCountsUnitsAndZeroesTheBuildingRows)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    TornInput in = given(QStringLiteral("100"));
    in.buildingType = 1;
    in.V = QStringLiteral("oops"); // hidden fields are not read
    const TornResult r = run(in);
    EXPECT_EQ(gridRow(r, 6), QStringList(6, QStringLiteral("100")));
    EXPECT_EQ(gridRow(r, 7), QStringList(6, QStringLiteral("Тип 2")));
    EXPECT_EQ(gridRow(r, 8), QStringList(6, QStringLiteral("0")));
    EXPECT_EQ(gridRow(r, 9), QStringList(6, QStringLiteral("0")));
    for (int i = 0; i < kTornModelCount; ++i)
        EXPECT_EQ(r.units[size_t(i)].n, std::ceil(100 / r.units[size_t(i)].Q)) << i;
    EXPECT_EQ(gridRow(r, 11), QStringList({"9", "7", "7", "5", "4", "3"}));
}

TEST(TornCalcTest, OutputEqualToTheRequiredPowerNeedsOneUnit)
{
    TornAccepted a;
    a.tv = 20, a.tn = -20, a.tw1 = 80, a.tw2 = 40;
    a.powerGiven = true;
    a.Q = TornIterateHeatOutput(TornModels()[2], 2, 20, 80, 40).Q;
    const Validated<TornResult> r = CalculateTorn(a);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.accepted->units[2].n, 1);
    EXPECT_EQ(r.accepted->units[0].n, 2);
}

TEST(TornCalcTest, VolumeShowsTenDigits)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    TornInput in;
    in.V = QStringLiteral("123456,789");
    in.Qp = QStringLiteral("0");
    const TornResult r = run(in);
    EXPECT_EQ(r.grid[8][1], QStringLiteral("123456,789"));
    EXPECT_EQ(r.grid[9][1], QStringLiteral("0"));
    EXPECT_EQ(r.grid[19][1], QStringLiteral("0,11"));
}

struct AngleCase
{
    int index;
    const char *angle;
    // Hmin, Xmax, Xmin, F of model 1-2, worked with the formulas (no throw straight down, no area level).
    const char *hmin, *xmax, *xmin, *f;
};

class TornAngleTest : public ::testing::TestWithParam<AngleCase>
{
};

TEST_P(TornAngleTest, JetOfModel12)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const AngleCase c = GetParam();
    TornInput in;
    in.angle = c.index;
    const TornResult r = run(in);
    EXPECT_EQ(r.grid[5][1], QString::fromLatin1(c.angle));
    EXPECT_EQ(r.grid[14][1], QString::fromLatin1(c.hmin));
    EXPECT_EQ(r.grid[15][1], QString::fromLatin1(c.xmax));
    EXPECT_EQ(r.grid[16][1], QString::fromLatin1(c.xmin));
    EXPECT_EQ(r.grid[17][1], QString::fromLatin1(c.f));
    for (int row = 14; row <= 17; ++row) {
        for (const QString &cell : gridRow(r, row))
            EXPECT_FALSE(cell.contains(QLatin1Char('E')) || cell.contains(QLatin1Char('-')) ||
                         cell.contains(QStringLiteral("N")))
                << row << ' ' << cell.toStdString();
    }
}

// At -30: x* = sqrt(0.9705 * 0.866 / 0.002127) = 19.88, y* = -11.48, ymin = -2.961 m below the
// outlet, Hmin = 1.5 + 2.961 - 0.175 = 4.286 m.
INSTANTIATE_TEST_SUITE_P(Angles, TornAngleTest,
                         ::testing::Values(AngleCase{0, "0", "4.999", "17.51", "17.51", "0"},
                                           AngleCase{1, "-30", "4.286", "9.887", "3.435", "7.281"},
                                           AngleCase{4, "-90", "1.5", "0", "0", "0"}));

struct RefusalCase
{
    const char *name;
    std::function<void(TornInput &)> change;
    QStringList messages;
    QString field;
};

class TornRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(TornRefusalTest, FirstFailureWithItsMessagesAndField)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    TornInput in;
    GetParam().change(in);
    const Validated<TornResult> r = RunTorn(in);
    ASSERT_FALSE(r.ok());
    if (GetParam().messages.size() == 1)
        EXPECT_EQ(r.failure.messages, GetParam().messages);
    else
        EXPECT_EQ(r.failure.messages.mid(0, 2), GetParam().messages);
    EXPECT_EQ(r.failure.field, GetParam().field);
}

QStringList badNumber(const char *text)
{
    return {QStringLiteral("Ошибочная запись числа: ") + QString::fromUtf8(text), kBadNumberHint1};
}

INSTANTIATE_TEST_SUITE_P(
    Order, TornRefusalTest,
    ::testing::Values(
        RefusalCase{"tv",
                    [](TornInput &in) {
                        in.tv = "x";
                        in.tn = "y";
                    },
                    badNumber("x"), "Input_tv"},
        RefusalCase{"tn",
                    [](TornInput &in) {
                        in.tn = "1,5";
                        in.tw1 = "y";
                    },
                    badNumber("1,5"), "Input_tn"},
        RefusalCase{"tw1", [](TornInput &in) { in.tw1 = ""; }, badNumber(""), "Input_tw1"},
        RefusalCase{"tw2", [](TornInput &in) { in.tw2 = "40 C"; }, badNumber("40 C"), "Input_tw2"},
        RefusalCase{"V",
                    [](TornInput &in) {
                        in.V = "v";
                        in.Qp = "q";
                        in.tn = "30";
                    },
                    badNumber("v"), "Input_V"},
        RefusalCase{"Qp", [](TornInput &in) { in.Qp = "q"; }, badNumber("q"), "Input_Qp"},
        RefusalCase{"Q",
                    [](TornInput &in) {
                        in.powerChoice = 1;
                        in.Q = "q";
                        in.V = "v";
                    },
                    badNumber("q"), "Input_Q"},
        RefusalCase{"outdoorWarmer",
                    [](TornInput &in) {
                        in.tn = "20";
                        in.tw2 = "90";
                    },
                    {TornText::IndoorNotWarmer},
                    ""},
        RefusalCase{
            "waterOut", [](TornInput &in) { in.tw2 = "80"; }, {TornText::WaterOutletNotLower}, "Input_tw1"},
        RefusalCase{"waterCold",
                    [](TornInput &in) {
                        in.tw1 = "20";
                        in.tw2 = "10";
                    },
                    {TornText::WaterNotWarmerThanRoom},
                    "Input_tw1"},
        RefusalCase{"thaw",
                    [](TornInput &in) {
                        in.tn = "0";
                        in.V = "0";
                    },
                    {TornText::OutdoorNotFreezing},
                    "Input_tn"},
        RefusalCase{"volume", [](TornInput &in) { in.V = "-5"; }, {TornText::VolumeNotPositive}, "Input_V"},
        RefusalCase{"gains",
                    [](TornInput &in) { in.Qp = "50"; },
                    {TornText::GainsCoverLoss.arg(QStringLiteral("-2.825"))},
                    "Input_Qp"},
        RefusalCase{"power",
                    [](TornInput &in) {
                        in.powerChoice = 1;
                        in.Q = "0";
                    },
                    {TornText::PowerNotPositive},
                    "Input_Q"}),
    [](const auto &info) { return std::string(info.param.name); });

// Inputs far outside any hall still end in a message, never in a grid of INF or NaN.
TEST(TornCalcTest, ValuesThatAreNoNumbersAreRefused)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    TornInput in;
    in.tv = QStringLiteral("-400");
    in.tn = QStringLiteral("-500");
    in.tw1 = QStringLiteral("80");
    Validated<TornResult> r = RunTorn(in);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.failure.messages.first().contains(QStringLiteral("ТОРН 1-2")))
        << r.failure.messages.first().toStdString();

    // The water's temperature drop overflows: the water flow and the output collapse to zero.
    in = TornInput();
    in.tw1 = QStringLiteral("1e308");
    in.tw2 = QStringLiteral("-1e308");
    r = RunTorn(in);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.failure.messages.first().contains(QStringLiteral("ТОРН")))
        << r.failure.messages.first().toStdString();
}

TEST(TornCalcTest, ReportOfAColumnCarriesItsRowsAndTheTotal)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const TornResult r = run(TornInput());
    const TornReportData d = TornReport(QStringLiteral("  Цех 3  "), r, 1);
    EXPECT_EQ(d.projectName, QStringLiteral("Цех 3"));
    EXPECT_EQ(d.modelHeading, QStringLiteral("ТОРН 1-2"));
    ASSERT_EQ(d.values.size(), 24);
    EXPECT_EQ(d.values[9], QStringLiteral("12.07"));
    // Three units of 23 280 roubles; the "c" of the text is the Latin letter.
    EXPECT_EQ(d.total, QStringLiteral("Итого c НДС: 69840 руб."));
    EXPECT_EQ(TornReportCaptions().size(), 24);
    EXPECT_EQ(TornReportCaptions()[17], QStringLiteral("Расход воздуха (не менее):"));
}
