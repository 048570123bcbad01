#include "SelectionFixture.h"
#include "TestSupport.h"

#include "catalogue/WorkingTables.h"
#include "common/NumberFormat.h"
#include "platform/DecimalSeparator.h"
#include "platform/WorkFolder.h"
#include "selection/SelectionInput.h"
#include "selection/SelectionRun.h"

#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// Crosses the system curve of 5000 m3/h / 500 Pa at about 5140 m3/h.
FanRecord goodFan(const QString &name = QStringLiteral("ТН 5"))
{
    return MakeFan(name, 500, 4, true, 900, 8000);
}

SelectionRequest request(double Qd, double Pd, int band, const QStringList &series)
{
    SelectionRequest r;
    r.Qd = Qd;
    r.Pd = Pd;
    r.band = band;
    r.checkedSeries = series;
    return r;
}

struct DutyCase
{
    const char *what;
    double Qd, Pd;
    int band;
    std::vector<std::pair<double, double>> curve;
    bool accepted;
};

class AcceptanceTest : public ::testing::TestWithParam<DutyCase>
{
};

TEST_P(AcceptanceTest, DecidesLikeTheChooser)
{
    ScopedWorkFolder work;
    const DutyCase &c = GetParam();
    FanRecord fan = goodFan();
    SetCurve(fan, c.curve);
    const SelectionOutcome o = RunSelection(request(c.Qd, c.Pd, c.band, {QStringLiteral("ТН")}), {fan});
    EXPECT_EQ(o.status == SelectionOutcome::Status::Ok, c.accepted) << c.what;
    if (!c.accepted) {
        EXPECT_EQ(o.messages, (QStringList{SelectionText::NoFanAccepted1, SelectionText::NoFanAccepted2}));
    }
}

const std::vector<std::pair<double, double>> kFalling = {{1000, 900}, {2000, 860}, {3000, 790}, {4000, 690},
                                                         {5000, 500}, {6000, 380}, {7000, 200}, {8000, 40}};

INSTANTIATE_TEST_SUITE_P(
    Table, AcceptanceTest,
    ::testing::Values(
        DutyCase{"duty point on a stored point", 5000, 500, 15, kFalling, true},
        DutyCase{"band 0 accepts nothing", 5000, 500, 0, kFalling, false},
        // Passes close to the duty point but its last point lies above the system curve.
        DutyCase{"last point above the system curve",
                 5000,
                 500,
                 15,
                 {{1000, 900}, {2000, 860}, {3000, 790}, {4000, 690}, {4500, 560}, {5200, 545}},
                 false},
        DutyCase{"curve ends inside the band below the system curve",
                 5000,
                 500,
                 15,
                 {{1000, 900}, {2000, 860}, {3000, 780}, {4000, 640}, {5000, 540}, {5500, 520}},
                 true},
        DutyCase{"curve far above the duty point", 5000, 100, 15, kFalling, false},
        DutyCase{
            "three points never accepted", 5000, 500, 15, {{4000, 690}, {5000, 500}, {6000, 380}}, false}));

TEST(SelectionRunTest, OperatingPointRowsAndWorkingTables)
{
    ScopedWorkFolder work;
    ScopedDecimalSeparator comma(QLatin1Char(','));
    FanRecord stored = goodFan();
    SetCurve(stored, kFalling);
    FanRecord other = goodFan(QStringLiteral("ГОМС 6,3"));
    FanRecord skipped = goodFan(QStringLiteral("ТН 7"));
    skipped.Polus = 2;
    const SelectionRequest r = [] {
        SelectionRequest r = request(5000, 500, 15, {QStringLiteral("ТН"), QStringLiteral("ГОМС")});
        r.excludedPoles = {2};
        return r;
    }();
    const SelectionOutcome o = RunSelection(r, {other, stored, skipped});
    ASSERT_EQ(o.status, SelectionOutcome::Status::Ok);
    ASSERT_EQ(o.fans.size(), 2u);
    // Series in list order, then catalogue order.
    EXPECT_EQ(o.fans[0].name, QStringLiteral("ТН 5-4-3"));
    EXPECT_EQ(o.fans[1].name, QStringLiteral("ГОМС 5-4-3"));
    EXPECT_NEAR(o.fans[0].qop, 5000, 0.5);
    EXPECT_EQ(o.fans[0].pop, 500);
    EXPECT_EQ(o.fans[0].color, QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(o.systemCurve.size(), 31);
    EXPECT_DOUBLE_EQ(o.systemCurve.front().x(), 0.95 * 4250);
    EXPECT_DOUBLE_EQ(o.systemCurve.back().x(), 1.05 * 5750);
    EXPECT_EQ(o.leftAxisTitle, QStringLiteral("Статическое давление, Па"));

    const QStringList &c = o.fans[0].cells;
    ASSERT_EQ(c.size(), 18);
    EXPECT_EQ(c[1], QStringLiteral("5000"));
    EXPECT_EQ(c[2], QStringLiteral("500"));
    EXPECT_EQ(c[3], QStringLiteral("500"));
    EXPECT_EQ(c[5], QStringLiteral("диам.250"));
    EXPECT_TRUE(c[6].endsWith(QStringLiteral(" (на валу)")));
    EXPECT_EQ(c[8], QStringLiteral("3"));
    EXPECT_EQ(c[11], QStringLiteral("80,5"));
    EXPECT_EQ(c[14], QStringLiteral("23 280,00 р."));
    EXPECT_EQ(c[15], QString());
    EXPECT_EQ(c[17], QStringLiteral("42")); // 42.5 rounds to even

    QString error;
    const auto accepted =
        ReadWorkingTable(WorkFolder::filePath(QStringLiteral("RAZMDIAP.db")), WorkingLayout::General, &error);
    ASSERT_EQ(accepted.size(), 2u) << error.toStdString();
    EXPECT_EQ(accepted[0].Name, QStringLiteral("ТН 5-4-3"));
    EXPECT_EQ(accepted[0].curve().n, 8);
    const auto candidates =
        ReadWorkingTable(WorkFolder::filePath(QStringLiteral("Razmchek.db")), WorkingLayout::General, &error);
    EXPECT_EQ(candidates.size(), 2u); // the 2-pole fan was filtered out
}

TEST(SelectionRunTest, StopsPastTwentyNineFansAndWithoutSeries)
{
    ScopedWorkFolder work;
    std::vector<FanRecord> many(30, goodFan());
    SelectionOutcome o = RunSelection(request(5000, 500, 15, {QStringLiteral("ТН")}), many);
    EXPECT_EQ(o.status, SelectionOutcome::Status::TooMany);
    EXPECT_EQ(o.messages, QStringList{SelectionText::TooManyFans});
    many.pop_back();
    o = RunSelection(request(5000, 500, 15, {QStringLiteral("ТН")}), many);
    EXPECT_EQ(o.status, SelectionOutcome::Status::Ok);
    EXPECT_EQ(o.fans.size(), 29u);

    o = RunSelection(request(5000, 500, 15, {}), many);
    EXPECT_EQ(o.status, SelectionOutcome::Status::NoSeries);
    EXPECT_EQ(o.messages, QStringList{SelectionText::NoSeriesChecked});
}

TEST(SelectionRunTest, PowerSuffixAndVelocity)
{
    ScopedWorkFolder work;
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const SelectionOutcome o =
        RunSelection(request(5000, 500, 15, {QStringLiteral("ЯРМА"), QStringLiteral("ЯРМА-1")}),
                     {goodFan(QStringLiteral("ЯРМА 5")), goodFan(QStringLiteral("ЯРМА-1 5"))});
    ASSERT_EQ(o.fans.size(), 2u);
    EXPECT_TRUE(o.fans[0].cells[6].endsWith(QStringLiteral(" (электрич.)")));
    EXPECT_TRUE(o.fans[0].cells[9].endsWith(QStringLiteral(" (электрич.)")));
    EXPECT_TRUE(o.fans[1].cells[6].endsWith(QStringLiteral(" (на валу)")));

    FanRecord round = goodFan();
    EXPECT_EQ(FormatGeneral(*ConnectionVelocity(1000, round), 4), QStringLiteral("5.659"));
    FanRecord rect = goodFan();
    rect.Krugl = false;
    rect.A = QStringLiteral("500");
    rect.B = QStringLiteral("250");
    EXPECT_EQ(FormatGeneral(*ConnectionVelocity(1800, rect), 4), QStringLiteral("4"));
    rect.B = QStringLiteral("0"); // square
    EXPECT_NEAR(*ConnectionVelocity(1800, rect), 2.0, 1e-12);
    rect.A.clear();
    EXPECT_FALSE(ConnectionVelocity(1800, rect).has_value());
}

struct ValidationCase
{
    const char *what;
    GeneralFieldTexts in;
    QString firstMessage;
    QString field;
};

class GeneralValidationTest : public ::testing::TestWithParam<ValidationCase>
{
};

TEST_P(GeneralValidationTest, StopsAtTheFirstFailure)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    const ValidationCase &c = GetParam();
    const ValidationResult r = ValidateGeneral(c.in);
    EXPECT_FALSE(r.ok) << c.what;
    ASSERT_FALSE(r.messages.isEmpty());
    EXPECT_EQ(r.messages.first(), c.firstMessage) << c.what;
    EXPECT_EQ(r.field, c.field) << c.what;
}

GeneralFieldTexts texts(const char *q, const char *p, bool full = true, bool sizes = true, bool poles = true)
{
    GeneralFieldTexts t;
    t.q = QString::fromUtf8(q);
    t.p = QString::fromUtf8(p);
    t.pstat = QString::fromUtf8(p);
    t.fullPressure = full;
    t.anySizeChecked = sizes;
    t.anyPoleChecked = poles;
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GeneralValidationTest,
    ::testing::Values(
        ValidationCase{"letters in the flow", texts("abc", "x"),
                       QStringLiteral("Ошибочная запись числа: abc"), QStringLiteral("Input_Q")},
        ValidationCase{"other separator", texts("5000.5", "500"),
                       QStringLiteral("Ошибочная запись числа: 5000.5"), QStringLiteral("Input_Q")},
        ValidationCase{"zero flow before a bad pressure", texts("0", "x"), SelectionText::FlowNotPositive,
                       QStringLiteral("Input_Q")},
        ValidationCase{"blank static pressure", texts("5000", " ", false),
                       QStringLiteral("Ошибочная запись числа:  "), QStringLiteral("Input_Pstat")},
        ValidationCase{"negative full pressure", texts("5000", "-5"), SelectionText::PressureNotPositive,
                       QStringLiteral("Input_P")},
        ValidationCase{"no size", texts("5000", "500", true, false, false), SelectionText::NoSizeChecked,
                       QString()},
        ValidationCase{"no pole", texts("5000", "500", true, true, false), SelectionText::NoPoleChecked,
                       QString()}));

TEST(GeneralValidationTest, AcceptsTrimmedNumbersWithTheSystemSeparator)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    const ValidationResult r = ValidateGeneral(texts(" 5000,5 ", "500"));
    ASSERT_TRUE(r.ok);
    EXPECT_DOUBLE_EQ(r.Qd, 5000.5);
    const ValidationResult bad = ValidateGeneral(texts("5000", "abc"));
    EXPECT_EQ(bad.messages.size(), 3);
}

} // namespace
