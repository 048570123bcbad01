/*
 * Tests fan selection at three levels. RunSelection is driven with in-memory catalogue rows from
 * the fixture and checked for its status, messages, result rows and system curve, and for the
 * working tables it writes into the scoped work folder. AcceptCurve is called on its own with
 * hand-made curves to pin which trial flows of the band can accept a fan. ValidateSelection is
 * checked on window inputs for the order in which it reports failures, the field it names and the
 * values it passes on. Texts are compared word for word, and a scoped decimal separator fixes how
 * numbers are parsed and printed.
 */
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
    // Its 9 points run from about 889 m3/h at 891 Pa to 8000 m3/h at 180 Pa (0.2 × 900). D is 500,
    // with 4 poles and three-phase.
    return MakeFan(name, 500, 4, true, 900, 8000);
}

// Sets only flow, pressure, band and checked series; every other request field keeps its default.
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

// The fan is named ТН 5, so it falls in the only checked series, ТН. Only its curve changes from
// case to case.
TEST_P(AcceptanceTest, DecidesLikeTheChooser)
{
    ScopedWorkFolder work;
    const DutyCase &c = GetParam();
    FanRecord fan = goodFan();
    SetCurve(fan, c.curve);
    const SelectionOutcome o = RunSelection(request(c.Qd, c.Pd, c.band, {QStringLiteral("ТН")}), {fan});
    // Acceptance is judged by the status alone: Done means the fan passed.
    EXPECT_EQ(o.status == SelectionOutcome::Status::Done, c.accepted) << c.what;
    if (!c.accepted) {
        // A rejected run reports exactly these two messages, in this order.
        EXPECT_EQ(o.messages,
                  (QStringList{
                      QStringLiteral("В область заданной рабочей точки с выбранным диапазоном не попала ни "
                                     "одна характеристика ?!"),
                      QStringLiteral("Измените (увеличьте) диапазон / выделите больше серий вентиляторов / "
                                     "обратите внимание на положение рабочей точки (Расход/Давление)?!")}));
    }
}

// Eight points, one of them exactly at the duty point 5000 m3/h / 500 Pa, which lies on the system
// curve P = 500·(Q/5000)².
const std::vector<std::pair<double, double>> kFalling = {{1000, 900}, {2000, 860}, {3000, 790}, {4000, 690},
                                                         {5000, 500}, {6000, 380}, {7000, 200}, {8000, 40}};

// Band 15 spans 4250 to 5750 m3/h. With Pd 100 the band's top is 100·1.15² = 132.25 Pa, while
// kFalling gives 642.5 Pa at 4250 and 410 Pa at 5750, so no trial flow sees it. The curve ending
// at 5200 / 545 stops inside the window but above the system curve there (540.8 Pa), and it is
// refused. The one ending at 5500 / 520 stops below it (605 Pa) and is accepted. The three-point
// curve passes through the duty point and is still refused.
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

// The acceptance test looks at the curve only at 31 trial flows, 50 m3/h apart in the band of
// 5000 m3/h / 500 Pa / 15 % (4250 ... 5750; system curve 361.25 ... 661.25 Pa). The first three
// curves are straight lines, so the interpolated pressure is the line's own value.
struct SweepCase
{
    const char *what;
    std::vector<std::pair<double, double>> points;
    bool accepted;
};

// Lets gtest print a failing parameter by its description instead of the struct's raw bytes.
void PrintTo(const SweepCase &c, std::ostream *os)
{
    *os << c.what;
}

class TrialFlowSweepTest : public ::testing::TestWithParam<SweepCase>
{
};

// Calls AcceptCurve directly on the given points, with no catalogue row and no RunSelection, so
// only the curve and the band decide.
TEST_P(TrialFlowSweepTest, AcceptsOnlyWhatATrialFlowSees)
{
    const SweepCase &c = GetParam();
    FanCurve curve;
    for (const auto &[q, p] : c.points)
        curve.append(q, p);
    EXPECT_EQ(AcceptCurve(curve, SearchBand::make(5000, 500, 15)), c.accepted) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrialFlowSweepTest,
    ::testing::Values(
        // Ends at 4280 below the system curve; only the first trial flow (4250: 375 Pa, between
        // 361.25 and 661.25) lies on it.
        SweepCase{"inside the window at the first trial flow only",
                  {{4000, 750}, {4100, 600}, {4200, 450}, {4280, 330}},
                  true},
        // Starts at 5690; of the trial flows only 5700 (655 Pa, between 649.8 and 661.25) and
        // 5750 (605 Pa, below the system curve) lie on it. The last trial flow is the band's upper
        // flow itself, where no pressure is both above the system curve and below the band's top,
        // so 5700 is the last one that can accept a fan.
        SweepCase{"inside the window at the last trial flow that can accept",
                  {{5690, 665}, {5720, 635}, {5760, 595}, {5800, 555}},
                  true},
        // Above the band's top at 4950 (700 Pa) and below the system curve at 5000 (450 Pa): it
        // passes through the window between two trial flows, where none of them sees it.
        SweepCase{"inside the window only between two trial flows",
                  {{4250, 4200}, {4550, 2700}, {4850, 1200}, {5050, 200}},
                  false},
        // A stall hump: between the system curve and the band's top at the lower trial flows
        // (533 Pa at 4250), but still rising to 700 Pa at the band's upper flow, so it meets the
        // system curve beyond the band.
        SweepCase{"inside the window low in the band, above the system curve at its upper flow",
                  {{4000, 550}, {5000, 600}, {5750, 700}, {6500, 650}, {7000, 300}},
                  false}));

TEST(SelectionRunTest, OperatingPointRowsAndWorkingTables)
{
    ScopedWorkFolder work;
    ScopedDecimalSeparator comma(QLatin1Char(','));
    FanRecord stored = goodFan();
    // Replaces the curve with kFalling, whose stored point (5000, 500) sits on the system curve,
    // so the operating point can be checked against it.
    SetCurve(stored, kFalling);
    FanRecord other = goodFan(QStringLiteral("ГОМС 6,3"));
    FanRecord skipped = goodFan(QStringLiteral("ТН 7"));
    // Only the pole number changes; N stays at the 4-pole 1420 from MakeFan, so the pole filter
    // alone removes this fan.
    skipped.Polus = 2;
    const SelectionRequest r = [] {
        SelectionRequest r = request(5000, 500, 15, {QStringLiteral("ТН"), QStringLiteral("ГОМС")});
        r.excludedPoles = {2};
        return r;
    }();
    // The catalogue order here is ГОМС, ТН 5, ТН 7. The series list order, not this one, decides
    // the output order.
    const SelectionOutcome o = RunSelection(r, {other, stored, skipped});
    ASSERT_EQ(o.status, SelectionOutcome::Status::Done);
    ASSERT_EQ(o.fans.size(), 2u);
    // Series in list order, then catalogue order.
    EXPECT_EQ(o.fans[0].name, QStringLiteral("ТН 5-4-3"));
    // The shown name is built from the series, D, the pole count and 3 for three-phase. The
    // catalogue's ГОМС 6,3 has D 500, so it becomes ГОМС 5-4-3.
    EXPECT_EQ(o.fans[1].name, QStringLiteral("ГОМС 5-4-3"));
    EXPECT_NEAR(o.fans[0].qop, 5000, 0.5);
    EXPECT_EQ(o.fans[0].pop, 500);
    EXPECT_EQ(o.fans[0].color, QColor(0xFF, 0xFF, 0x00));
    // The system curve has 31 points over the band widened by 5 % on each side: 0.95·4250 = 4037.5
    // to 1.05·5750 = 6037.5 m3/h.
    EXPECT_EQ(o.systemCurve.size(), 31);
    EXPECT_DOUBLE_EQ(o.systemCurve.front().x(), 0.95 * 4250);
    EXPECT_DOUBLE_EQ(o.systemCurve.back().x(), 1.05 * 5750);
    EXPECT_EQ(o.leftAxisTitle, QStringLiteral("Статическое давление, Па"));

    const QStringList &c = o.fans[0].cells;
    // The row has 18 cells. The checks below also pin the comma from the scoped separator in 80,5
    // and the grouped price 23 280,00 р.
    ASSERT_EQ(c.size(), 18);
    EXPECT_EQ(c[1], QStringLiteral("5000"));
    EXPECT_EQ(c[2], QStringLiteral("500"));
    EXPECT_EQ(c[3], QStringLiteral("500"));
    // The connection is round (Krugl true), so A of 250 is shown as a diameter.
    EXPECT_EQ(c[5], QStringLiteral("диам.250"));
    EXPECT_TRUE(c[6].endsWith(QStringLiteral(" (на валу)")));
    EXPECT_EQ(c[8], QStringLiteral("3"));
    EXPECT_EQ(c[11], QStringLiteral("80,5"));
    EXPECT_EQ(c[14], QStringLiteral("23 280,00 р."));
    EXPECT_EQ(c[15], QString());
    EXPECT_EQ(c[17], QStringLiteral("42")); // 42.5 rounds to even

    QString error;
    // RAZMDIAP.db in the work folder holds the accepted fans under their built names with their
    // full curves.
    const auto accepted =
        ReadWorkingTable(WorkFolder::filePath(QStringLiteral("RAZMDIAP.db")), WorkingLayout::General, &error);
    ASSERT_EQ(accepted.size(), 2u) << error.toStdString();
    EXPECT_EQ(accepted[0].Name, QStringLiteral("ТН 5-4-3"));
    // kFalling has 8 points, and the stored curve keeps all of them.
    EXPECT_EQ(accepted[0].curve().n, 8);
    // Razmchek.db holds the fans that passed the series and pole filters.
    const auto candidates =
        ReadWorkingTable(WorkFolder::filePath(QStringLiteral("Razmchek.db")), WorkingLayout::General, &error);
    EXPECT_EQ(candidates.size(), 2u); // the 2-pole fan was filtered out
}

TEST(SelectionRunTest, StopsPastTwentyNineFansAndWithoutSeries)
{
    ScopedWorkFolder work;
    // 30 identical copies of an acceptable fan, so every one is accepted and only the count
    // matters.
    std::vector<FanRecord> many(30, goodFan());
    SelectionOutcome o = RunSelection(request(5000, 500, 15, {QStringLiteral("ТН")}), many);
    // 30 accepted fans give TooMany with exactly one message.
    EXPECT_EQ(o.status, SelectionOutcome::Status::TooMany);
    EXPECT_EQ(o.messages,
              QStringList{QStringLiteral("Отобрано свыше 30 вариантов !!! Уменьшите диапазон подбора или "
                                         "количество отмеченных серий вентиляторов!")});
    // One fewer, 29, is still Done with all 29 rows.
    many.pop_back();
    o = RunSelection(request(5000, 500, 15, {QStringLiteral("ТН")}), many);
    EXPECT_EQ(o.status, SelectionOutcome::Status::Done);
    EXPECT_EQ(o.fans.size(), 29u);

    // An empty series list is Refused, although the same 29 fans were accepted just above.
    o = RunSelection(request(5000, 500, 15, {}), many);
    EXPECT_EQ(o.status, SelectionOutcome::Status::Refused);
    EXPECT_EQ(o.messages,
              QStringList{QStringLiteral("Отметьте галочкой, из каких серий вентиляторов необходимо "
                                         "произвести подбор?!, или нажмите кнопку <<Выделить ВСЕ>>")});
}

TEST(SelectionRunTest, OnlyFansOfACheckedPhaseCountAreOffered)
{
    ScopedWorkFolder work;
    const FanRecord one = MakeFan(QStringLiteral("ТН 5"), 500, 4, false, 900, 8000);
    const FanRecord three = goodFan();
    // ТН 5 comes in two variants: a single-phase one (Fazkol false) named with -1, and goodFan's
    // three-phase one named with -3. Results keep catalogue order.
    const struct
    {
        bool singlePhase, threePhase;
        QStringList names;
    } cases[] = {
        {true, true, {"ТН 5-4-1", "ТН 5-4-3"}}, {true, false, {"ТН 5-4-1"}}, {false, true, {"ТН 5-4-3"}}};
    for (const auto &c : cases) {
        SelectionRequest r = request(5000, 500, 15, {QStringLiteral("ТН")});
        // Each flag lets through only fans of its phase count.
        r.singlePhase = c.singlePhase;
        r.threePhase = c.threePhase;
        const SelectionOutcome o = RunSelection(r, {one, three});
        QStringList names;
        for (const AcceptedFan &f : o.fans)
            names << f.name;
        EXPECT_EQ(names, c.names) << c.singlePhase << c.threePhase;
    }
}

TEST(SelectionRunTest, PowerSuffixAndVelocity)
{
    ScopedWorkFolder work;
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    // The two series names differ only by -1. ЯРМА shows electrical power in cells 6 and 9, and
    // ЯРМА-1 shows shaft power, so the suffix follows the exact series.
    const SelectionOutcome o =
        RunSelection(request(5000, 500, 15, {QStringLiteral("ЯРМА"), QStringLiteral("ЯРМА-1")}),
                     {goodFan(QStringLiteral("ЯРМА 5")), goodFan(QStringLiteral("ЯРМА-1 5"))});
    ASSERT_EQ(o.fans.size(), 2u);
    EXPECT_TRUE(o.fans[0].cells[6].endsWith(QStringLiteral(" (электрич.)")));
    EXPECT_TRUE(o.fans[0].cells[9].endsWith(QStringLiteral(" (электрич.)")));
    EXPECT_TRUE(o.fans[1].cells[6].endsWith(QStringLiteral(" (на валу)")));

    FanRecord round = goodFan();
    // A round duct with diameter A = 250 mm: 1000/3600 m3/s over π·0.125² = 0.04909 m2 gives 5.659
    // m/s.
    EXPECT_EQ(FormatGeneral(*ConnectionVelocity(1000, round), 4), QStringLiteral("5.659"));
    FanRecord rect = goodFan();
    rect.Krugl = false;
    rect.A = QStringLiteral("500");
    rect.B = QStringLiteral("250");
    // A rectangle A×B = 0.5 × 0.25 m = 0.125 m2: 1800/3600 = 0.5 m3/s gives 4 m/s.
    EXPECT_EQ(FormatGeneral(*ConnectionVelocity(1800, rect), 4), QStringLiteral("4"));
    rect.B = QStringLiteral("0"); // square
    // B of 0 uses A for both sides: 0.5 × 0.5 = 0.25 m2, so 0.5/0.25 = 2 m/s.
    EXPECT_NEAR(*ConnectionVelocity(1800, rect), 2.0, 1e-12);
    rect.A.clear();
    // With no A the velocity has no value at all, rather than a number.
    EXPECT_FALSE(ConnectionVelocity(1800, rect).has_value());
}

// The texts the user reads, pinned here as they stand (not taken from the program's constants).
const QString kBadNumber = QStringLiteral("Ошибочная запись числа: ");
const QString kFlowNotPositive = QStringLiteral("Количество подаваемого воздуха должено быть больше нуля!!!");
const QString kPressureNotPositive = QStringLiteral("Создаваемый напор должен быть больше нуля!!!");
const QString kSmokeStaticNotPositive =
    QStringLiteral("Статическое давление преодалеваемое вентилятором должно быть больше нуля!!!");
const QString kSmokeTotalNotPositive =
    QStringLiteral("Полное давление преодалеваемое вентилятором должно быть больше нуля!!!");
const QString kNoSize =
    QStringLiteral("Отметьте галочкой хотя бы один типоразмер, чтобы произвести подбор?!");
const QString kNoPole =
    QStringLiteral("Отметьте галочкой хотя бы одну! позицию Диапазопа подбора по частоте "
                   "вращения рабочих колес (по полюсности электродвигателя рабочих колес)");
// This check applies to smoke only. -273 itself is refused, and -272,5 is accepted.
const QString kBelowAbsoluteZero =
    QStringLiteral("Температура удаляемого дыма должна быть выше абсолютного нуля (-273 град. Цельсия)!!!");

// A window's inputs with every list checked: `fields` are flow, full, static pressure and
// temperature.
SelectionInput input(FanFamily family, const char *q, const char *p, bool fullTab = true,
                     const char *t = "20")
{
    // Fills both pressure fields with the same text, so whichever tab is current reads it. One
    // checked size lets the size check pass.
    SelectionInput in = SelectionInput::defaults(family);
    in.flow = QString::fromUtf8(q);
    in.fullPressure = in.staticPressure = QString::fromUtf8(p);
    in.temperature = QString::fromUtf8(t);
    in.fullPressureTab = fullTab;
    in.checkedSizes = {QStringLiteral("500")};
    return in;
}

// Moves the checked sizes to the unchecked list, or empties the checked poles, so that the list
// checks are reached.
SelectionInput without(SelectionInput in, bool sizes, bool poles)
{
    if (!sizes) {
        in.uncheckedSizes = in.checkedSizes;
        in.checkedSizes.clear();
    }
    if (!poles)
        in.checkedPoles.clear();
    return in;
}

struct ValidationCase
{
    const char *what;
    SelectionInput in;
    QStringList messages; // all of them, in order
    QString field;
};

class ValidationTest : public ::testing::TestWithParam<ValidationCase>
{
};

TEST_P(ValidationTest, StopsAtTheFirstFailure)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    const ValidationCase &c = GetParam();
    // Returns either the accepted request or one failure. A failure carries its full message list
    // and the object name of the field to focus, which is empty for failures of the check lists.
    const Validated<SelectionRequest> r = ValidateSelection(c.in);
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.failure.messages, c.messages) << c.what;
    EXPECT_EQ(r.failure.field, c.field) << c.what;
}

// The three messages of a number that does not parse: the typed text, then two hints about the
// decimal separator.
QStringList badNumber(const char *typed)
{
    return {kBadNumber + QString::fromUtf8(typed),
            QStringLiteral(" В десятичной записи числа используйте \".\" или \",\" взависимости от настройки "
                           "вашей Операционной Системы! "),
            QStringLiteral(" Разделитель (допустим \",\") можно указать в Пуск/Настройка/Панель "
                           "управления/Язык и стандарты/Числа/Разделитель целой и дробной части числа! ")};
}

const auto G = FanFamily::General;
const auto S = FanFamily::Smoke;

// The cases pin the order of checks. In the general family the flow is parsed and checked for
// being positive before the pressure, so 0 is reported ahead of x. The pressure read is the
// current tab's (Input_P or Input_Pstat), and sizes come before poles. Smoke reads the temperature
// first, even when the flow is 0, and names its pressure fields Input_Pst and Input_Ptotal, with
// messages of their own. With a comma separator, 5000.5 is a bad number.
INSTANTIATE_TEST_SUITE_P(
    Table, ValidationTest,
    ::testing::Values(ValidationCase{"letters in the flow", input(G, "abc", "x"), badNumber("abc"),
                                     QStringLiteral("Input_Q")},
                      ValidationCase{"other separator", input(G, "5000.5", "500"), badNumber("5000.5"),
                                     QStringLiteral("Input_Q")},
                      ValidationCase{"zero flow before a bad pressure",
                                     input(G, "0", "x"),
                                     {kFlowNotPositive},
                                     QStringLiteral("Input_Q")},
                      ValidationCase{"blank static pressure", input(G, "5000", " ", false), badNumber(" "),
                                     QStringLiteral("Input_Pstat")},
                      ValidationCase{"negative full pressure",
                                     input(G, "5000", "-5"),
                                     {kPressureNotPositive},
                                     QStringLiteral("Input_P")},
                      ValidationCase{"no size before no pole",
                                     without(input(G, "5000", "500"), false, false),
                                     {kNoSize},
                                     QString()},
                      ValidationCase{"no pole",
                                     without(input(FanFamily::Pressurization, "5000", "500"), true, false),
                                     {kNoPole},
                                     QString()},
                      ValidationCase{"smoke: temperature first", input(S, "0", "500", false, "abc"),
                                     badNumber("abc"), QStringLiteral("Input_T")},
                      ValidationCase{"smoke: absolute zero",
                                     input(S, "5000", "500", false, "-273"),
                                     {kBelowAbsoluteZero},
                                     QStringLiteral("Input_T")},
                      ValidationCase{"smoke: flow after temperature",
                                     input(S, "0", "500", false, "400"),
                                     {kFlowNotPositive},
                                     QStringLiteral("Input_Q")},
                      ValidationCase{"smoke: static tab",
                                     input(S, "5000", "0", false),
                                     {kSmokeStaticNotPositive},
                                     QStringLiteral("Input_Pst")},
                      ValidationCase{"smoke: full tab",
                                     input(S, "5000", "-1", true),
                                     {kSmokeTotalNotPositive},
                                     QStringLiteral("Input_Ptotal")}));

TEST(ValidationTest, AcceptedValuesCarryTheWindowsChoices)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    // Surrounding spaces are trimmed, so 5000,5 reads as 5000.5. -272,5 is just above -273.
    SelectionInput in = input(FanFamily::Smoke, " 5000,5 ", "500", false, "-272,5");
    in.staticPressure = QStringLiteral("450");
    // Excluded poles are the family's defaults minus the checked ones: {2,4,6,8,12,16} − {4,12,16}
    // = {2,6,8}.
    in.checkedPoles = {4, 12, 16};
    in.uncheckedSizes = {QStringLiteral(" 250 ")};
    in.band = 20;
    in.fireClass = 2;
    const Validated<SelectionRequest> r = ValidateSelection(in);
    ASSERT_TRUE(r.ok()) << r.failure.messages.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(r.accepted->Qd, 5000.5);
    EXPECT_DOUBLE_EQ(r.accepted->Pd, 450); // the static field of the static tab
    EXPECT_DOUBLE_EQ(r.accepted->temperature, -272.5);
    // The temperature text is passed on as typed, with its comma, alongside the parsed number.
    EXPECT_EQ(r.accepted->temperatureText, QStringLiteral("-272,5"));
    EXPECT_EQ(r.accepted->excludedPoles, (QSet<int>{2, 6, 8}));
    // Unchecked sizes come back trimmed.
    EXPECT_EQ(r.accepted->uncheckedSizes, QStringList{QStringLiteral("250")});
    EXPECT_EQ(r.accepted->band, 20);
    EXPECT_EQ(r.accepted->fireClass, 2);
    EXPECT_EQ(r.accepted->kind, FanFamily::Smoke);
}

TEST(ValidationTest, FreshWindowsOfEachFamily)
{
    const SelectionInput general = SelectionInput::defaults(FanFamily::General);
    const SelectionInput pressurization = SelectionInput::defaults(FanFamily::Pressurization);
    const SelectionInput smoke = SelectionInput::defaults(FanFamily::Smoke);
    EXPECT_EQ(general.band, 15);
    EXPECT_FALSE(general.fullPressureTab);
    EXPECT_TRUE(pressurization.fullPressureTab);
    EXPECT_EQ(smoke.band, 10);
    EXPECT_FALSE(smoke.fullPressureTab);
    // Smoke windows offer 12 and 16 poles on top of the general 2, 4, 6 and 8.
    EXPECT_EQ(general.checkedPoles, (QList<int>{2, 4, 6, 8}));
    EXPECT_EQ(smoke.checkedPoles, (QList<int>{2, 4, 6, 8, 12, 16}));
}

} // namespace
