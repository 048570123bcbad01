// The smoke-exhaust wizard steps and the calculation, checked against values worked out by hand
// from the formulas.
#include "QtPrinters.h"
#include "TestSupport.h"
#include "platform/DecimalSeparator.h"
#include "smokecalc/SmokeCalcFormulas.h"
#include "smokecalc/SmokeCalcRun.h"

#include <gtest/gtest.h>

using namespace zarnik;
using zarnik::test::kBadNumberHint1;
using zarnik::test::kBadNumberHint2;

namespace {

// Builds an eight-cell section row from the area, length and local coefficient strings plus a
// material and a roughness value. By default it is a metal section with coefficient 0 and
// roughness 1. The last three cells are always "0", "0" and "1", so only the first five vary
// between the cases.
SectionRow row(const QString &fi, const QString &li, const QString &gi = QStringLiteral("0"),
               const QString &material = QStringLiteral("Металл"), const QString &kc = QStringLiteral("1"))
{
    return {fi, li, gi, material, kc, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")};
}

// A new window's inputs with one metal section of 2.5 m2 and 3 m.
SmokeCalcInput residential()
{
    SmokeCalcInput in;
    // Only the section table is replaced; every other field keeps the default a new SmokeCalcInput
    // carries, which the worked numbers below depend on.
    in.sections = {row(QStringLiteral("2.5"), QStringLiteral("3"))};
    return in;
}

// Only the residential flag is cleared, so the corridor flag keeps its default; otherRoom has to
// clear it explicitly to leave the corridor branch.
SmokeCalcInput corridor()
{
    SmokeCalcInput in = residential();
    in.residential = false;
    return in;
}

// A room that is neither residential nor a corridor; `reservoir` picks a smoke reservoir (true) or
// a sprinklered room (false), as the echo tests show.
SmokeCalcInput otherRoom(bool reservoir)
{
    SmokeCalcInput in = residential();
    in.residential = false;
    in.corridor = false;
    in.reservoir = reservoir;
    in.Pf = QStringLiteral("10"); // a new window's 0 is refused
    return in;
}

// The report line after the title line of an equation ("(1)", "(26.2)").
QString valueLine(const QStringList &report, const QString &number)
{
    // The closing ") " in the head keeps "1" from matching the titles "(10)", "(1.5)" and the
    // like, since the character after the number must be ")".
    const QString head = QStringLiteral("  (") + number + QStringLiteral(") ");
    // The bound i + 1 < size keeps report[i + 1] in range; a title on the very last line is never
    // matched.
    for (qsizetype i = 0; i + 1 < report.size(); ++i) {
        if (report[i].startsWith(head))
            return report[i + 1];
    }
    // A null QString, not an empty one, marks "no such equation", so a title followed by an empty
    // value line still counts as present.
    return {};
}

bool hasEquation(const QStringList &report, const QString &number)
{
    // isNull rather than isEmpty, for the reason given in valueLine.
    return !valueLine(report, number).isNull();
}

class SmokeCalcTest : public ::testing::Test
{
protected:
    // Every fixture test reads and formats numbers with a dot, so inputs such as "2.5" parse and
    // report values compare as written.
    ScopedDecimalSeparator dot{QLatin1Char('.')};

    SmokeCalcRunOutcome run(const SmokeCalcInput &in)
    {
        const SmokeCalcRunOutcome r = RunSmokeCalc(in);
        // EXPECT rather than ASSERT: a refused run records its messages as the failure text, and
        // the outcome is still returned so the test's own checks also report.
        EXPECT_EQ(r.status, CalcStatus::Done) << r.failure.messages.join(QLatin1Char('\n')).toStdString();
        return r;
    }
};

TEST(DoorWidthTest, TableLookup)
{
    // One table point per case: width, residential or other, and the expected coefficient.
    struct Case
    {
        double width;
        bool residential;
        // The last case traces the interpolation: 2.0 m lies 0.7 of the way along the 1.1 m span
        // from 1.3 m (0.51) to 2.4 m (0.41), giving 0.51 - 0.1*0.7/1.1 ≈ 0.4464. Widths outside
        // the table keep the end value, so 0.5 gives the same 1.0 as 0.6, and 3.0 the same 0.41 as
        // 2.4.
        double n;
    } cases[] = {{0.5, true, 1.0},   {0.6, true, 1.0},
                 {1.0, true, 0.78},  {3.0, true, 0.41},
                 {2.4, true, 0.41},  {1.25, false, 0.71},
                 {0.5, false, 1.05}, {3.0, false, 0.50},
                 {1.3, false, 0.62}, {2.0, true, 0.51 + (0.41 - 0.51) / 1.1 * 0.7}};
    // The 1e-12 tolerance means the lookup must use exactly this linear arithmetic; the width and
    // room kind are printed with any mismatch.
    for (const Case &c : cases)
        EXPECT_NEAR(DoorWidthCoefficient(c.width, c.residential), c.n, 1e-12)
            << c.width << (c.residential ? " residential" : " other");
}

TEST_F(SmokeCalcTest, ResidentialByStandardAndByRecommendations)
{
    // n = 0.78, G = 3420*1*0.78*2^1.5 = 7545.11
    const SmokeCalcRunOutcome standard = run(residential());
    EXPECT_EQ(valueLine(standard.result.report, QStringLiteral("1")),
              QStringLiteral("          G = 3420*B*n*СТЕПЕНЬ(H;1.5)= 3420*1*0.78*2.82 = 7545.11 кг/ч."));
    // Recommendations drop the width coefficient to 1: 3420*1*1*2^1.5 = 9673.22.
    SmokeCalcInput recommended = residential();
    recommended.byStandard = false;
    EXPECT_TRUE(valueLine(run(recommended).result.report, QStringLiteral("1"))
                    .endsWith(QStringLiteral("= 3420*1*1*2.82 = 9673.22 кг/ч.")));
}

TEST_F(SmokeCalcTest, WholeResidentialRunWorkedByHand)
{
    // Every value below computed separately from the formulas (double precision).
    const SmokeCalcRunOutcome r = run(residential());
    // The three duty values are checked to the digits worked by hand, not to the report's rounded
    // text.
    EXPECT_NEAR(r.result.Gv, 14094.6749, 1e-3);
    EXPECT_NEAR(r.result.Pv, 28.565935, 1e-5);
    EXPECT_NEAR(r.result.Tv, 161.199369, 1e-5);
    // Not hot at a smoke temperature of about 161.
    EXPECT_FALSE(r.result.hot);
    // The default fan type 0 is a roof fan; OtherFanAddsTheOutletDuct shows that type 1 clears
    // this flag.
    EXPECT_TRUE(r.result.roof);
    const QStringList &rep = r.result.report;
    // The report opens with its heading and one blank line, which is why report.at(2) is the first
    // calculated line in the window test.
    EXPECT_EQ(rep.mid(0, 2), (QStringList{QStringLiteral("     РАСЧЕТНЫЕ ВЕЛИЧИНЫ:"), QString()}));
    // (21) adds the expansion into the first section to Gk but shows Gk alone.
    EXPECT_EQ(valueLine(rep, QStringLiteral("21")),
              QStringLiteral("          pk = Gk*gamma*КВАДРАТ(vk)/19.6= 4*6*КВАДРАТ(3.42)/19.6 = 15.81 Па."));
    EXPECT_EQ(
        valueLine(rep, QStringLiteral("31")),
        QStringLiteral("          Gk = 40.3*Nk*(N-1)*КОРЕНЬ(Fk*p1)= 40.3*1*(25-1)*4.04 = 3913.72 кг/ч."));
    // Kш in full, not cut.
    EXPECT_EQ(
        valueLine(rep, QStringLiteral("33")),
        QStringLiteral("          Кш = 0.004*СТЕПЕНЬ(СУММ(pi);0.67)/(dc*v1ш) = 0.004*0.07/(1.78*1.36) = "
                       "0.000120142703188877."));
    // With the roof fan Po is 0. The operands are shown rounded: 1.2*27.06/0.81 - 11.38 is about
    // 28.7, while the smoke density of about 0.813 used in the calculation gives the 28.56 checked
    // as Pv above.
    EXPECT_EQ(
        valueLine(rep, QStringLiteral("45")),
        QStringLiteral("          Pв = 1.2*(Pк + Po)/pв - Рт= 1.2*(27.06+0)/0.81 - (11.38) = 28.56 Па."));
    // A roof fan has no outlet duct.
    EXPECT_FALSE(hasEquation(rep, QStringLiteral("41")));
    EXPECT_FALSE(hasEquation(rep, QStringLiteral("42")));
    // The report always ends with an empty line.
    EXPECT_TRUE(rep.last().isEmpty());
}

TEST_F(SmokeCalcTest, CorridorChoosesKdByEvacuees)
{
    // Ke values on both sides of the threshold 25: below it Kd is 0.8, at 25 or above it is 1.
    for (const auto &[ke, kd] : {std::pair{"24", "0.8"}, std::pair{"25", "1"}}) {
        SmokeCalcInput in = corridor();
        in.Ke = QString::fromLatin1(ke);
        const QStringList rep = run(in).result.report;
        EXPECT_EQ(valueLine(rep, QStringLiteral("2a")),
                  QStringLiteral("          Если Кe < 25 то Kd = 0.8, иначе Kd = 1Ke = ") +
                      QString::fromLatin1(ke) + QStringLiteral(" тогда Kd = ") + QString::fromLatin1(kd) +
                      QLatin1Char('.'));
        // 4300*1*0.91*2^1.5*Kd with the other row's n for 1 m = 0.91 + (0.80-0.91)/0.3*0.1
        const double n = 0.91 + (0.80 - 0.91) / 0.3 * 0.1;
        // Kd is read back from the same string that was expected in (2a), so G uses 0.8 or 1
        // exactly; with Kd 1 it is about 4300*0.8733*2.828 ≈ 10620.
        const double G = 4300 * n * std::pow(2.0, 1.5) * QString::fromLatin1(kd).toDouble();
        // The expected number goes through ReportNumber, so it is rounded exactly as the report
        // rounds it.
        EXPECT_TRUE(valueLine(rep, QStringLiteral("2")).endsWith(ReportNumber(G) + QStringLiteral(" кг/ч.")));
    }
}

TEST_F(SmokeCalcTest, SprinkleredRoomTakesPerimeterTwelve)
{
    SmokeCalcInput in = otherRoom(false);
    // A sprinklered room never reads Pf; a value that is not a number would otherwise be refused
    // on step 1.
    in.Pf = QStringLiteral("not read");
    const QStringList rep = run(in).result.report;
    // 676.8*12*2.5^1.5 = 32103.44
    EXPECT_EQ(valueLine(rep, QStringLiteral("3")),
              QStringLiteral("          G = 676.8*Pf*СТЕПЕНЬ(y;1.5)= 676.8*12*3.95 = 32103.4 кг/ч."));
}

TEST_F(SmokeCalcTest, OneFloorHasNoValveLeakage)
{
    SmokeCalcInput in = residential();
    // With one floor the factor (N-1) is 0, so the valve leakage Gk is 0 whatever the valve area.
    in.N = QStringLiteral("1");
    EXPECT_TRUE(valueLine(run(in).result.report, QStringLiteral("31"))
                    .endsWith(QStringLiteral("*(1-1)*4.04 = 0 кг/ч.")));
}

TEST_F(SmokeCalcTest, LastSectionRoughnessChoosesTheLeakageConstant)
{
    SmokeCalcInput brick = residential();
    // The brick row comes last and has roughness 2.1; the leakage constant follows this last row,
    // not the first, metal one.
    brick.sections = {row(QStringLiteral("2.5"), QStringLiteral("3")),
                      row(QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("0"),
                          QStringLiteral("Кирпич"), QStringLiteral("2.1"))};
    const QStringList rep = run(brick).result.report;
    // With the brick row last, (33) with 0.004 disappears and (34) with 0.012 takes its place.
    EXPECT_FALSE(hasEquation(rep, QStringLiteral("33")));
    EXPECT_TRUE(
        valueLine(rep, QStringLiteral("34"))
            .startsWith(QStringLiteral("          Кш = 0.012*СТЕПЕНЬ(СУММ(pi);0.67)/(dc*v2ш) = 0.012*")));
    EXPECT_TRUE(hasEquation(rep, QStringLiteral("28.2")));
    EXPECT_TRUE(valueLine(rep, QStringLiteral("32")).contains(QStringLiteral("/2 = ")));
    // The single metal section of residential() keeps (33), so the switch comes from the brick row
    // alone.
    EXPECT_TRUE(hasEquation(run(residential()).result.report, QStringLiteral("33")));
}

TEST_F(SmokeCalcTest, OtherFanAddsTheOutletDuct)
{
    SmokeCalcInput in = residential();
    // Fan type 1 is the type other than the roof fan; it adds the outlet-duct equations (41) and
    // (42).
    in.fanType = 1;
    const SmokeCalcRunOutcome r = run(in);
    const SmokeCalcRunOutcome roof = run(residential());
    EXPECT_TRUE(hasEquation(r.result.report, QStringLiteral("41")));
    // Vo = 4*Gc/pi/1/3600 with Gc = 11458.838; Po = (0.017*4/1 + 2)*1.2*Vo^2/2
    const double Vo = 4 * 11458.838049748 / M_PI / 3600;
    // The duct loss coefficient 0.017*4/1 + 2 is built from an outlet diameter of 1, and the
    // dynamic head is 1.2*Vo^2/2.
    const double Po = (0.017 * 4 + 2) * 1.2 * Vo * Vo / 2;
    EXPECT_TRUE(
        valueLine(r.result.report, QStringLiteral("42")).endsWith(ReportNumber(Po) + QStringLiteral(" Па.")));
    // The outlet duct is the only change, so the two runs' Pv differ by 1.2*Po divided by the
    // smoke density of about 0.813, as in (45).
    EXPECT_NEAR(r.result.Pv - roof.result.Pv, 1.2 * 1.6532401737 * 0 + 1.2 * Po / 0.81299058678, 1e-6);
    EXPECT_FALSE(r.result.roof);
}

TEST_F(SmokeCalcTest, LargeFireCorrectsSmokeWeightForALargeRoom)
{
    SmokeCalcInput in = otherRoom(true);
    in.Yz = QStringLiteral("5");
    in.A = QStringLiteral("5000"); // W = 20000 m3: gamma = 4 + 0.05*(20 - 10)
    const QStringList rep = run(in).result.report;
    // The corrected smoke weight 4.5 appears inside the root of (5) and as the divisor in (20).
    EXPECT_TRUE(valueLine(rep, QStringLiteral("5")).contains(QStringLiteral("-4.5)*")));
    EXPECT_TRUE(valueLine(rep, QStringLiteral("20")).contains(QStringLiteral("/4.5/1 = ")));
    // The door height asked on step 2 (2 m): ho = 0.5*2 + 0.2.
    EXPECT_TRUE(valueLine(rep, QStringLiteral("5")).contains(QStringLiteral("*КОРЕНЬ(1.2*(9.8*")));
}

TEST_F(SmokeCalcTest, LargeFireFlowWorkedByHand)
{
    // G = 3584*sumA*sqrt(ho*(9.8*rho - gamma)*rho + 0.7*V^2*rho), ho = 0.5*H + 0.2, rho = 351.6/(Tn + 273),
    // gamma = 4 (liquids, room of 2000 m3: no correction). Worked separately:
    //  H 2, Tn 15, V 2, Kd 1, Ke 30, Ad1 2: sumA = 0.03*30*2 = 1.8, rho = 1.220833, G = 25056.78
    //  H 2.5, Tn -10, V 3, Kd 3, Ke 20, Ad 2/1.5/2.5: sumA = 0.05*20*(1/0.75^2 + 1 + 1/1.25^2)*2
    //  = 6.835556, rho = 1.336882, G = 125075.81
    struct Case
    {
        // Inputs as the designer would type them; the door areas Ad2 and Ad3 apply to the
        // intermediate doors.
        const char *H, *Tn, *V, *Kd, *Ke, *Ad2, *Ad3;
        double G;
        // The expected ending of the (5) value line, with operands rounded as the report shows
        // them.
        QString line;
    };
    const Case cases[] = {
        {"2", "15", "2", "1", "30", "2", "2", 25056.78,
         QStringLiteral("= 3584*1.8*КОРЕНЬ(1.2*(9.8*1.22-4)*1.22+0.7*4*1.22) = 25056.8 кг/ч.")},
        {"2.5", "-10", "3", "3", "20", "1.5", "2.5", 125075.81,
         QStringLiteral("= 3584*6.83*КОРЕНЬ(1.45*(9.8*1.33-4)*1.33+0.7*9*1.33) = 125076 кг/ч.")},
    };
    for (const Case &c : cases) {
        // Tags the failures of each case with its door height.
        SCOPED_TRACE(c.H);
        SmokeCalcInput in = otherRoom(true);
        in.Yz = QStringLiteral("5");
        in.H = QString::fromLatin1(c.H);
        in.Tn = QString::fromLatin1(c.Tn);
        in.V = QString::fromLatin1(c.V);
        in.Kd = QString::fromLatin1(c.Kd);
        in.Ke = QString::fromLatin1(c.Ke);
        in.Ad2 = QString::fromLatin1(c.Ad2);
        in.Ad3 = QString::fromLatin1(c.Ad3);
        const QString line = valueLine(run(in).result.report, QStringLiteral("5"));
        EXPECT_TRUE(line.endsWith(c.line)) << line.toStdString();
        // Read back from the line the value it shows, cut to one decimal at most.
        const double shown =
            line.section(QStringLiteral(") = "), 1).section(QLatin1Char(' '), 0, 0).toDouble();
        EXPECT_NEAR(shown, c.G, 0.5);
    }
}

TEST_F(SmokeCalcTest, NonFiniteValueStopsAtItsEquation)
{
    struct Case
    {
        const char *what;
        SmokeCalcInput in;
        QString equation;
    };
    // Each case stops inside the calculation, which RunSmokeCalc counts as step 6, after the five
    // input steps.
    SmokeCalcInput absoluteZero = otherRoom(true);
    absoluteZero.Yz = QStringLiteral("5");
    // At -273 the air density 351.6/(Tn + 273) divides by zero, so (5) is the first equation
    // without a finite value.
    absoluteZero.Tn = QStringLiteral("-273");
    SmokeCalcInput negativeBranch = residential();
    // A negative branch length makes the leakage of (31) non-finite, before any later equation.
    negativeBranch.Lo = QStringLiteral("-1000");
    SmokeCalcInput negativeDrop = residential();
    // The third cell is the local coefficient; -50 on the only section also stops at (31).
    negativeDrop.sections = {row(QStringLiteral("2.5"), QStringLiteral("3"), QStringLiteral("-50"))};
    const Case cases[] = {{"outdoor air at absolute zero", absoluteZero, QStringLiteral("(5)")},
                          {"negative drop before the first floor", negativeBranch, QStringLiteral("(31)")},
                          {"negative shaft drops", negativeDrop, QStringLiteral("(31)")}};
    for (const Case &c : cases) {
        const SmokeCalcRunOutcome r = RunSmokeCalc(c.in);
        EXPECT_EQ(r.status, CalcStatus::Refused) << c.what;
        EXPECT_EQ(r.failedStep, 6) << c.what;
        // A single message naming the equation; ASSERT so messages[0] is never read from an empty
        // list.
        ASSERT_EQ(r.failure.messages.size(), 1) << c.what;
        EXPECT_TRUE(r.failure.messages[0].contains(QStringLiteral("уравнение ") + c.equation))
            << c.what << ": " << r.failure.messages[0].toStdString();
    }
}

// Refusals of the steps: the messages in order and the field to focus.
struct RefusalCase
{
    const char *what;
    SmokeCalcInput in;
    // The step expected in failedStep: 1 to 5 for the input steps.
    int step;
    QStringList messages;
    // The objectName of the widget the window focuses after the refusal.
    QString field;
};

class StepRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(StepRefusalTest, RefusesWithTheFieldsMessages)
{
    const RefusalCase &c = GetParam();
    // No fixture here, so each case sets the dot separator itself.
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const SmokeCalcRunOutcome r = RunSmokeCalc(c.in);
    EXPECT_EQ(r.status, CalcStatus::Refused) << c.what;
    EXPECT_EQ(r.failedStep, c.step) << c.what;
    EXPECT_EQ(r.failure.messages, c.messages) << c.what;
    EXPECT_EQ(r.failure.field, c.field) << c.what;
}

// Takes the input by value, so each case edits its own copy of a fresh helper input and the
// helpers stay unchanged.
template<class F> SmokeCalcInput changed(SmokeCalcInput in, F f)
{
    f(in);
    return in;
}

const QString kNotPositive = QStringLiteral("Значение не может быть меньше или равно нулю.");

// Counts are rounded before the positivity check, so 0.3 valves, 0.4 floors and 0.4 evacuees are
// all refused as not positive. Typed values beyond an editor's range, such as a room area of 1e12,
// get the range message instead.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepRefusalTest,
    ::testing::Values(
        RefusalCase{"door height with the wrong separator comes before a bad width",
                    changed(residential(),
                            [](auto &in) {
                                // Under the dot separator "2,5" is not a number; the refusal stops
                                // at the door height, so the zero width in the same step is never
                                // reported.
                                in.H = QStringLiteral("2,5");
                                in.B = QStringLiteral("0");
                            }),
                    1,
                    {QStringLiteral("Ошибочная запись числа: 2,5"), kBadNumberHint1, kBadNumberHint2},
                    QStringLiteral("Input_H")},
        RefusalCase{"zero door width",
                    changed(residential(), [](auto &in) { in.B = QStringLiteral("0"); }),
                    1,
                    {kNotPositive},
                    QStringLiteral("Input_B")},
        RefusalCase{"room height of an other room",
                    changed(otherRoom(true), [](auto &in) { in.hh = QStringLiteral("-4"); }),
                    1,
                    {kNotPositive},
                    QStringLiteral("Input_hh")},
        RefusalCase{"evacuees rounding to none",
                    changed(corridor(), [](auto &in) { in.Ke = QStringLiteral("0.4"); }),
                    2,
                    {kNotPositive},
                    QStringLiteral("Input_Ke")},
        RefusalCase{"four sequential doors",
                    changed(otherRoom(true),
                            [](auto &in) {
                                // The door count is read on step 2 only for a large fire, which
                                // the reservoir with Yz of 5 makes.
                                in.Yz = QStringLiteral("5");
                                in.Kd = QStringLiteral("4");
                            }),
                    2,
                    {QStringLiteral("Количество последовательных дверей Kd может быть только 1, 2 или 3.")},
                    QStringLiteral("Input_Kd")},
        RefusalCase{"door height of a large fire, asked with the outdoor air",
                    changed(otherRoom(true),
                            [](auto &in) {
                                // For a large fire the door height moves to step 2, so a zero
                                // height is refused there rather than on step 1.
                                in.Yz = QStringLiteral("5");
                                in.H = QStringLiteral("0");
                            }),
                    2,
                    {kNotPositive},
                    QStringLiteral("Input_H")},
        RefusalCase{"height difference zero",
                    changed(residential(), [](auto &in) { in.dH = QStringLiteral("0"); }),
                    2,
                    {kNotPositive},
                    QStringLiteral("Input_dH")},
        RefusalCase{"valves per floor between 0 and 0.5",
                    changed(residential(), [](auto &in) { in.Nk = QStringLiteral("0.3"); }),
                    3,
                    {kNotPositive},
                    QStringLiteral("Input_Nk")},
        RefusalCase{
            "five valves per floor in an other room (the editor offers 0..4)",
            changed(otherRoom(true), [](auto &in) { in.Nk = QStringLiteral("5"); }),
            3,
            {QStringLiteral("Количество клапанов дымоудаления на одном этаже, Nк: допустимые значения "
                            "от 0 до 4.")},
            QStringLiteral("Input_Nk")},
        RefusalCase{
            "three valves per floor in a residential building (0..2)",
            changed(residential(), [](auto &in) { in.Nk = QStringLiteral("3"); }),
            3,
            {QStringLiteral("Количество клапанов дымоудаления на одном этаже, Nк: допустимые значения "
                            "от 0 до 2.")},
            QStringLiteral("Input_Nk")},
        RefusalCase{"room area beyond its editor",
                    changed(otherRoom(true), [](auto &in) { in.A = QStringLiteral("1e12"); }),
                    1,
                    {QStringLiteral("Площадь помещения, A: допустимые значения от 1 до 999999999.")},
                    QStringLiteral("Input_A")},
        RefusalCase{"floors between 0 and 0.5",
                    changed(residential(), [](auto &in) { in.N = QStringLiteral("0.4"); }),
                    3,
                    {kNotPositive},
                    QStringLiteral("Input_N")},
        RefusalCase{"branch area read even without branches",
                    changed(residential(),
                            [](auto &in) {
                                // The branch area is checked even with branches switched off.
                                in.branches = false;
                                in.Fo = QStringLiteral("0");
                            }),
                    3,
                    {kNotPositive},
                    QStringLiteral("Input_Fo")},
        RefusalCase{"a single empty section row",
                    changed(residential(), [](auto &in) { in.sections = {SectionRow(8)}; }),
                    4,
                    {QStringLiteral("Не задана площадь сечения и/или длина шахты?!")},
                    QStringLiteral("StringGrid_Ychastki")},
        RefusalCase{"a single row with a negative area",
                    changed(residential(), [](auto &in) { in.sections = {row("-1", "3")}; }),
                    4,
                    {QStringLiteral("Не задана площадь сечения и/или длина шахты?!")},
                    QStringLiteral("StringGrid_Ychastki")},
        RefusalCase{"several rows without an area name each of them",
                    changed(residential(),
                            [](auto &in) {
                                // Every bad row is named by its 1-based number in one refusal; the
                                // valid row 2 is skipped. A zero or negative area gives no hint
                                // lines.
                                in.sections = {row("0", "3"), row("2", "3"), row("-1", "3")};
                            }),
                    4,
                    {QStringLiteral("Ошибочная запись числа: 0 Номер участка: 1"),
                     QStringLiteral("Ошибочная запись числа: -1 Номер участка: 3")},
                    QStringLiteral("StringGrid_Ychastki")},
        RefusalCase{"a cell that is not a number",
                    changed(residential(),
                            [](auto &in) {
                                // Only a cell that does not parse adds the two hint lines about
                                // number writing.
                                in.sections = {row("2", "3"), row("2", "x")};
                            }),
                    4,
                    {QStringLiteral("Ошибочная запись числа: x Номер участка: 2"), kBadNumberHint1,
                     kBadNumberHint2},
                    QStringLiteral("StringGrid_Ychastki")},
        RefusalCase{"outlet diameter of an other fan",
                    changed(residential(),
                            [](auto &in) {
                                // The outlet diameter is read on step 5 only for fan type 1.
                                in.fanType = 1;
                                in.dv = QStringLiteral("0");
                            }),
                    5,
                    {kNotPositive},
                    QStringLiteral("Input_dv")}));

TEST(SmokeEchoTest, StepsEchoTheirValuesAndReacceptingReplacesLaterLines)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    SmokeCalcInput in = otherRoom(false);
    in.projectName = QStringLiteral("Склад");
    // acc and echo carry the accepted values and echo lines from one step to the next.
    // AcceptSmokeStep returns false when a step is accepted and true when it is refused.
    SmokeCalcAccepted acc;
    InputEcho echo;
    ASSERT_FALSE(AcceptSmokeStep(1, in, acc, echo));
    // A sprinklered room is no large fire, so step 2 asks for no outdoor air or doors.
    EXPECT_FALSE(acc.largeFire);
    ASSERT_FALSE(AcceptSmokeStep(2, in, acc, echo));
    // "Задано" marks typed values and "Принято" the values taken by the calculation, such as the
    // perimeter 12 that replaces Pf in a sprinklered room.
    EXPECT_EQ(echo.lines(),
              (QStringList{QStringLiteral("          ИСХОДНЫЕ ДАННЫЕ:"),
                           QStringLiteral("    1. : Наименование проекта: Склад"),
                           QStringLiteral("    2. Задано : Тип помещения: Помещение"),
                           QStringLiteral("    3. Задано : Тип помещения: Оборудовано спринклерной системой"),
                           QStringLiteral("    4. Задано : Площадь помещения, A: 500 м2"),
                           QStringLiteral("    5. Задано : Высота помещения, h: 4 м"),
                           QStringLiteral("    6. Принято: Периметр очага пожара Pf: 12 м"),
                           QStringLiteral("    7. Принято: Горючее вещество:  Жидкости и газы"),
                           QStringLiteral("    8. Принято: Параметры дыма: T = 600 ^C;  Y = 4"),
                           QStringLiteral(
                               "    9. Задано : Перепад высот от оси клапана до оси вентилятора, dH: 3 м")}));
    in.branches = false;
    in.Fk = QStringLiteral("0.6");
    in.valveName = QStringLiteral("КДМ-2");
    ASSERT_FALSE(AcceptSmokeStep(3, in, acc, echo));
    // Without branches Fo is taken equal to Fk, 0.6, and Lo is taken as 0 (items 15 and 16).
    EXPECT_EQ(acc.Fo, 0.6);
    // The heading and items 1 to 9 of steps 1 and 2 come first, so step 3 starts at index 10.
    EXPECT_EQ(
        echo.lines().mid(10),
        (QStringList{
            QStringLiteral("    10. Задано : Количество клапанов дымоудаления на одном этаже, Nк: 1"),
            QStringLiteral("    11. Задано : Длина ответвления, Lo: 10 м"),
            QStringLiteral("    12. Задано : Площадь проходного сечения ответвления, Fo: 1 м2"),
            QStringLiteral("    13. Задано : Наименование клапана: КДМ-2"),
            QStringLiteral("    14. Задано : Площадь проходного сечения клапана, Fk: 0.6 м2"),
            QStringLiteral("    15. Принято: Длина ответвления, Lo = 0 : 0 м"),
            QStringLiteral("    16. Принято: Площадь проходного сечения ответвления, Fo = Fk : 0.6 м2"),
            QStringLiteral("    17. Задано : Число этажей здания с клапанами дымоудаления, N: 25"),
            QStringLiteral("    18. Принято: Коэфф. местного сопротивления клапана и его присоединения к "
                           "шахте, Gk: 4")}));
    // Accepting step 2 again drops the lines of steps 2 and 3 and numbers on from step 1.
    in.substance = 3;
    ASSERT_FALSE(AcceptSmokeStep(2, in, acc, echo));
    EXPECT_EQ(echo.lines().size(), 10);
    EXPECT_EQ(echo.lines()[7], QStringLiteral("    7. Принято: Горючее вещество:  Бумага"));
    // The counter is back to 10 after the rollback, not at the 19 the dropped step 3 lines had
    // reached.
    EXPECT_EQ(echo.counter(), 10);
}

TEST(SmokeEchoTest, LargeFireAsksForOutdoorAirAndDoors)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    SmokeCalcInput in = otherRoom(true);
    in.Yz = QStringLiteral("5");
    in.Kd = QStringLiteral("2");
    // With two doors Ad3 is never parsed, so text that is not a number is accepted.
    in.Ad3 = QStringLiteral("not read with two doors");
    SmokeCalcAccepted acc;
    InputEcho echo;
    ASSERT_FALSE(AcceptSmokeStep(1, in, acc, echo));
    EXPECT_TRUE(acc.largeFire);
    // A large fire, known after step 1, sets both flags, so step 2 shows the evacuees and the
    // outdoor group.
    EXPECT_TRUE(acc.evacueesShown);
    EXPECT_TRUE(acc.outdoorShown);
    ASSERT_FALSE(AcceptSmokeStep(2, in, acc, echo));
    const QStringList lines = echo.lines();
    // The door height first in the outdoor group, after the evacuees.
    EXPECT_EQ(lines.mid(8, 3),
              (QStringList{QStringLiteral("    8. Задано : Количество эвакуируемых через одну дверь, Kэ: 30"),
                           QStringLiteral("    9. Задано : Высота двери, H: 2 м"),
                           QStringLiteral("    10. Задано : Температура наружного воздуха, Tн: 15 ^C")}));
    EXPECT_TRUE(lines.contains(QStringLiteral("    11. Задано : Скорость ветра, V: 2 м/сек")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    14. Задано : Площадь промежуточных дверей, Aд2: 2 м2")));
    // The accepted door count is kept as a number for the calculation.
    EXPECT_EQ(acc.Kd, 2);
}

TEST(SmokeEchoTest, RefusedStepKeepsTheLinesReadBeforeTheFailingField)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    SmokeCalcInput in = otherRoom(true);
    in.projectName = QStringLiteral("Цех");
    in.Pf = QStringLiteral("0");
    SmokeCalcAccepted acc;
    InputEcho echo;
    // Pf 0 is refused on step 1, yet the lines of the fields read before Pf stay in the echo.
    ASSERT_TRUE(AcceptSmokeStep(1, in, acc, echo));
    EXPECT_EQ(
        echo.lines(),
        (QStringList{QStringLiteral("          ИСХОДНЫЕ ДАННЫЕ:"),
                     QStringLiteral("    1. : Наименование проекта: Цех"),
                     QStringLiteral("    2. Задано : Тип помещения: Помещение"),
                     QStringLiteral("    3. Задано : Тип помещения: Резервуар дыма"),
                     QStringLiteral("    4. Задано : Площадь помещения, A: 500 м2"),
                     QStringLiteral("    5. Задано : Высота помещения, h: 4 м"),
                     QStringLiteral("    6. Задано : Расстояние от нижнего края завесы до пола, Yз: 2 м")}));
    // A door count out of range is not echoed, nor kept; what came before it is.
    in.Pf = QStringLiteral("13");
    in.Kd = QStringLiteral("4");
    // With Pf 13 step 1 is accepted; step 2 then refuses Kd 4.
    ASSERT_FALSE(AcceptSmokeStep(1, in, acc, echo));
    ASSERT_TRUE(AcceptSmokeStep(2, in, acc, echo));
    // The heading plus items 1 to 11: the wind speed is the last field read before the door count.
    EXPECT_EQ(echo.lines().size(), 12);
    EXPECT_EQ(echo.lines().last(), QStringLiteral("    11. Задано : Скорость ветра, V: 2 м/сек"));
    // The refused door count leaves acc.Kd at its initial 0.
    EXPECT_EQ(acc.Kd, 0);
    // Accepting the step again replaces its lines.
    in.Kd = QStringLiteral("1");
    ASSERT_FALSE(AcceptSmokeStep(2, in, acc, echo));
    // The valid door count completes step 2, and its lines replace the partial ones from the
    // refusal.
    EXPECT_EQ(echo.lines().size(), 17);
}

} // namespace
