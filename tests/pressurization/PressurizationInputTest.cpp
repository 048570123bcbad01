// The wizard steps of the pressurization window as model code: what each step echoes, the order
// of its checks with their exact messages, and the duct section kinds of its section dialog.
#include "pressurization/PressurizationInput.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "common/DuctSection.h"
#include "platform/DecimalSeparator.h"
#include "pressurization/PressurizationRun.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zarnik;
using zarnik::test::kBadNumberHint1;
using zarnik::test::kBadNumberHint2;

namespace {

// Builds one grid row of eight cells: area, length and coefficient, the material with its Kc of 1,
// and three fixed cells.
SectionRow straight(const QString &fi, const QString &li, const QString &gi = QStringLiteral("0"))
{
    return {fi,
            li,
            gi,
            QStringLiteral("Металл"),
            QStringLiteral("1"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("1")};
}

// Every fan's grid, used by the scheme or not, gets one row of 0.5 m2 by 10 m.
PressurizationInput withDucts(int scheme)
{
    PressurizationInput in;
    in.scheme = scheme;
    for (auto &rows : in.sections)
        rows = {straight(QStringLiteral("0.5"), QStringLiteral("10"))};
    return in;
}

// Takes a copy, applies the change and returns it, so each case can be built inline inside the
// parameter list.
PressurizationInput changed(PressurizationInput in, const std::function<void(PressurizationInput &)> &change)
{
    change(in);
    return in;
}

TEST(PressurizationStepsTest, EchoOfTheStepsAndTheirReplacement)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    PressurizationInput in = withDucts(3);
    in.projectName = QStringLiteral("Дом");
    in.n = QStringLiteral("16"); // the most doors the method knows
    // Fan 2 gets two rows. The coefficient of 0.5 on the first row is what brings in the "Коэфф."
    // line of the echo.
    in.sections[1] = {straight(QStringLiteral("0.5"), QStringLiteral("10"), QStringLiteral("0.5")),
                      straight(QStringLiteral("0.4"), QStringLiteral("2"))};
    PressurizationAccepted acc;
    InputEcho echo;
    // A false answer means the step was accepted; the refusal test below gets true.
    for (int step = 1; step <= 4; ++step)
        ASSERT_FALSE(AcceptPressurizationStep(step, in, acc, echo)) << step;
    const QStringList lines = echo.lines();
    const QStringList expectedStart = {
        QStringLiteral("          ИСХОДНЫЕ ДАННЫЕ:"),
        QStringLiteral("    1. : Наименование проекта: Дом"),
        QStringLiteral("    2. Задано : Расчетная температура воздуха, tн: 15 град. Цельсия"),
        QStringLiteral("    3. Задано : Скорость ветра, v: 2 м/сек"),
        QStringLiteral("    4. Задано : Число этажей в здании, N: 10"),
        QStringLiteral("    5. Задано : Высота этажа, h: 3 м"),
        QStringLiteral("    6. Задано : Число дверей на каждом этаже для выхода в коридор, n: 16"),
        QStringLiteral("    7. Задано : Ширина створки дверй, b: 1 м"),
        QStringLiteral("    8. Задано : Число лифтов в секции, m: 2"),
        QStringLiteral("    9. Задано : Площадь входной двери в здание, A: 1 м2"),
        QStringLiteral("    10. Задано : Расход дыма, удаляемого противодымной вентиляцией, Gд: 5000 кг/час"),
        QStringLiteral("    11. Задано : Тамбур на выходе из здания:   - Прямой"),
        QStringLiteral("    12. Задано : Подача воздуха:  - в лифтовую шахту и лестничную клетку раздельно"),
        // One section: the heading comes first.
        QStringLiteral("    13.       : Параметры участков отвода подвода ВЕНТИЛЯТОР 1:  "),
        QStringLiteral("    14. Задано : Площадь сечения участка 1:  0.5 м2"),
        QStringLiteral("    15. Задано : Длина участка 1:  10 м"),
        QStringLiteral("    16. Задано : Материал 1го участка: Металл"),
        QStringLiteral("    17. Принято: Kc (Металл): 1"),
        // Several sections: the count, then the heading.
        QStringLiteral("    18. Задано : Число участков разного проходного сечения: 2"),
        QStringLiteral("    19.       : Параметры участков отвода подвода ВЕНТИЛЯТОР 2:  "),
        QStringLiteral("    20. Задано : Площадь сечения участка 1:  0.5 м2"),
        QStringLiteral("    21. Задано : Длина участка 1:  10 м"),
        QStringLiteral("    22. Задано : Материал 1го участка: Металл"),
        QStringLiteral("    23. Принято: Kc (Металл): 1"),
        QStringLiteral("    24. Принято: Коэфф. сопротивлениия 1 участка:  0.5"),
    };
    EXPECT_EQ(lines.mid(0, expectedStart.size()), expectedStart);
    // Exactly four echo lines follow the expected start.
    EXPECT_EQ(lines.size(), expectedStart.size() + 4);

    // Accepting step 2 again for scheme 4 drops the section lines and asks for the zone.
    in.scheme = 4;
    in.Nz = QStringLiteral("6");
    // Re-accepting step 2 replaces everything from index 12 on. The section lines go, and the new
    // scheme line and the zone count take their place.
    ASSERT_FALSE(AcceptPressurizationStep(2, in, acc, echo));
    EXPECT_EQ(echo.lines().mid(12),
              (QStringList{
                  QStringLiteral("    12. Задано : Подача воздуха:  - в лифтовую шахту и лестничную клетку "
                                 "раздельно c разделением лестничной клетки на зоны"),
                  QStringLiteral("    13. Задано : Число этажей в зоне, Nз: 6")}));
    EXPECT_EQ(acc.scheme, 4);
    // The zone count is kept as the integer 6.
    EXPECT_EQ(acc.Nz, 6);
}

TEST(PressurizationStepsTest, RefusedStepKeepsTheLinesReadBeforeTheFailingField)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    PressurizationInput in = withDucts(1);
    // Twenty doors is above the largest count of 16, so step 1 stops at the door field.
    in.n = QStringLiteral("20");
    PressurizationAccepted acc;
    InputEcho echo;
    ASSERT_TRUE(AcceptPressurizationStep(1, in, acc, echo));
    // The door count out of range is neither echoed nor kept.
    EXPECT_EQ(echo.lines().mid(2), (QStringList{
                                       QStringLiteral("    2. Задано : Расчетная температура воздуха, tн: 15 "
                                                      "град. Цельсия"),
                                       QStringLiteral("    3. Задано : Скорость ветра, v: 2 м/сек"),
                                       QStringLiteral("    4. Задано : Число этажей в здании, N: 10"),
                                       QStringLiteral("    5. Задано : Высота этажа, h: 3 м"),
                                   }));
    // The refused value is not stored; acc.n stays at its initial 0.
    EXPECT_EQ(acc.n, 0);
    // The counter stands at 6, the number the refused door line would have taken.
    EXPECT_EQ(echo.counter(), 6);
}

struct RefusalCase
{
    const char *what;
    // A complete input with one change applied, run from the start.
    PressurizationInput input;
    // The step expected to refuse: 1 for the building fields, 2 for the supply scheme, 3 to 5 for
    // the grids of fans 1 to 3, and 6 for the calculation itself.
    int step;
    QStringList messages;
    // The name of the input the refusal points at. It is empty when the calculation fails rather
    // than an input.
    QString field;
};

class PressurizationRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(PressurizationRefusalTest, FirstFailureStopsTheStep)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const RefusalCase &c = GetParam();
    // Runs every step and then the calculation, so the outcome comes from the first point of
    // failure.
    const PressurizationRunOutcome r = RunPressurization(c.input);
    EXPECT_EQ(r.status, CalcStatus::Refused) << c.what;
    EXPECT_EQ(r.failedStep, c.step) << c.what;
    EXPECT_EQ(r.failure.messages, c.messages) << c.what;
    EXPECT_EQ(r.failure.field, c.field) << c.what;
}

// Each case changes one thing, except the second, which sets two fields to show the order in which
// they are read. "0.4" floors is refused with its own text even though the case is about rounding
// to none, and doors use the field Input_nn.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressurizationRefusalTest,
    ::testing::Values(
        RefusalCase{"wind speed zero",
                    changed(withDucts(1), [](auto &in) { in.V = QStringLiteral("0"); }),
                    1,
                    {QStringLiteral("0 не может быть меньше или равно нулю?!")},
                    QStringLiteral("Input_V")},
        RefusalCase{"wind is read before the floor height",
                    changed(withDucts(1),
                            [](auto &in) {
                                // A comma under a dot separator would be refused on its own, as
                                // the third case shows.
                                in.h = QStringLiteral("3,5");
                                // Only the wind speed is reported, so V is checked before h.
                                in.V = QStringLiteral("-1"); // read first
                            }),
                    1,
                    {QStringLiteral("-1 не может быть меньше или равно нулю?!")},
                    QStringLiteral("Input_V")},
        RefusalCase{"comma under a dot separator",
                    changed(withDucts(1), [](auto &in) { in.h = QStringLiteral("3,5"); }),
                    1,
                    {QStringLiteral("Ошибочная запись числа: 3,5"), kBadNumberHint1, kBadNumberHint2},
                    QStringLiteral("Input_h")},
        RefusalCase{"floors rounding to none",
                    changed(withDucts(1), [](auto &in) { in.N = QStringLiteral("0.4"); }),
                    1,
                    {QStringLiteral("0.4 не может быть меньше или равно нулю?!")},
                    QStringLiteral("Input_N")},
        RefusalCase{"doors one past the editor",
                    changed(withDucts(1), [](auto &in) { in.n = QStringLiteral("17"); }),
                    1,
                    {QStringLiteral("Число дверей на этаже n может быть только от 4 до 16.")},
                    QStringLiteral("Input_nn")},
        RefusalCase{"one lift",
                    changed(withDucts(2), [](auto &in) { in.m = QStringLiteral("1"); }),
                    1,
                    {QStringLiteral("Число лифтов в секции m может быть только 2, 3 или 4.")},
                    QStringLiteral("Input_m")},
        RefusalCase{"smoke flow zero",
                    changed(withDucts(1), [](auto &in) { in.G = QStringLiteral("0"); }),
                    1,
                    {QStringLiteral("0 не может быть меньше или равно нулю?!")},
                    QStringLiteral("Input_G")},
        RefusalCase{"four lifts into the shaft alone",
                    changed(withDucts(1), [](auto &in) { in.m = QStringLiteral("4"); }),
                    2,
                    {QStringLiteral(
                        "Подача воздуха только в лифтовую шахту рассчитывается для 2 или 3 лифтов в секции. "
                        "Для 4 лифтов выберите другую схему подачи воздуха.")},
                    QStringLiteral("RB_Vozduh_SH")},
        RefusalCase{"zone floors zero",
                    changed(withDucts(4), [](auto &in) { in.Nz = QStringLiteral("0"); }),
                    2,
                    {QStringLiteral("0 не может быть меньше или равно нулю?!")},
                    QStringLiteral("Input_Nz")},
        RefusalCase{"a single empty row",
                    changed(withDucts(1), [](auto &in) { in.sections[0] = {SectionRow(8)}; }),
                    3,
                    {QStringLiteral("Не задана площадь сечения и/или длина участка?!")},
                    QStringLiteral("StringGrid_Ychastki")},
        RefusalCase{"a single row without an area",
                    changed(withDucts(1), [](auto &in) { in.sections[0] = {straight("0", "3")}; }),
                    3,
                    {QStringLiteral("Не задана площадь сечения и/или длина участка?!")},
                    QStringLiteral("StringGrid_Ychastki")},
        RefusalCase{"a single row with a negative area",
                    changed(withDucts(1), [](auto &in) { in.sections[0] = {straight("-1", "3")}; }),
                    3,
                    {QStringLiteral("Ошибочная запись числа: -1 Номер участка: 1")},
                    QStringLiteral("StringGrid_Ychastki")},
        RefusalCase{"fan 2 of scheme 3 with a bad cell",
                    changed(withDucts(3),
                            [](auto &in) {
                                // Only the second row's length "x" is reported, numbered 2 and
                                // followed by both hints. The field is fan 2's grid.
                                in.sections[1] = {straight("1", "3"), straight("1", "x")};
                            }),
                    4,
                    {QStringLiteral("Ошибочная запись числа: x Номер участка: 2"), kBadNumberHint1,
                     kBadNumberHint2},
                    QStringLiteral("StringGrid_Ychastki_2")},
        RefusalCase{"fan 3 of scheme 4 with areas not above zero",
                    changed(withDucts(4),
                            [](auto &in) {
                                // With several rows, each bad area gets its own message, for rows
                                // 1 and 3. A zero area in a longer grid reads as a bad number, not
                                // as the "not set" text of a single row.
                                in.sections[2] = {straight("0", "3"), straight("1", "3"),
                                                  straight("-2", "3")};
                            }),
                    5,
                    {QStringLiteral("Ошибочная запись числа: 0 Номер участка: 1"),
                     QStringLiteral("Ошибочная запись числа: -2 Номер участка: 3")},
                    QStringLiteral("StringGrid_Ychastki_3")},
        RefusalCase{
            "a hot day",
            changed(withDucts(2), [](auto &in) { in.tn = QStringLiteral("100"); }),
            6,
            {QStringLiteral("Расчет остановлен: уравнение (4) не дает конечного числа (корень или степень "
                            "отрицательного числа, деление на ноль). Проверьте исходные данные.")},
            QString()}));

TEST(PressurizationStepsTest, ZeroTemperatureIsAcceptedAndUnusedGridsAreNotChecked)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    PressurizationInput in = withDucts(1);
    // Zero degrees is accepted; the not-above-zero check does not apply to tn.
    in.tn = QStringLiteral("0");
    // An empty row for fan 2 would be refused if checked. Scheme 1 leaves it unread.
    in.sections[1] = {SectionRow(8)}; // fan 2 has no duct under scheme 1
    const PressurizationRunOutcome r = RunPressurization(in);
    ASSERT_EQ(r.status, CalcStatus::Done) << r.failure.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.result.fans.size(), 1u);
    // DutyLines gives one line per fan.
    EXPECT_EQ(DutyLines(r.result.fans).size(), 1);
}

TEST(DuctSectionTest, IntakeFittingsAndTheSizeField)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    // The eight kinds in the dialog's order; the indexes checked next follow this list.
    EXPECT_EQ(SectionKindNames(SectionFamily::Duct),
              (QStringList{"Прямой", "Зонт", "Впускная решетка", "Отвод 90 градусов", "Диффузор", "Конфузор",
                           "Резкое расширение", "Резкое сужение"}));
    EXPECT_EQ(SectionKindAt(SectionFamily::Duct, 3), SectionKind::Bend);
    EXPECT_EQ(SectionKindIndex(SectionFamily::Duct, SectionKind::Contraction), 7);

    SectionInput hood;
    hood.family = SectionFamily::Duct;
    hood.kind = SectionKind::Hood;
    hood.value = QStringLiteral("0.5");
    hood.area = QStringLiteral("0.5");
    // A hood given 0.5 and an area of 0.5 yields Gi of exactly 1, and it also gets a length of 3.
    Validated<SectionResult> r = ComputeSection(hood);
    ASSERT_TRUE(r.ok());
    EXPECT_NEAR(r.accepted->Gi, 1, 1e-12);
    EXPECT_NEAR(r.accepted->Li, 3, 1e-12); // a hood has a length

    SectionInput grille = hood;
    grille.kind = SectionKind::Grille;
    grille.value = QStringLiteral("0.8");
    r = ComputeSection(grille);
    ASSERT_TRUE(r.ok());
    // For a grille, Gi = 0.97*0.8^2.45 ≈ 0.561.
    EXPECT_NEAR(r.accepted->Gi, 0.97 * std::pow(0.8, 2.45), 1e-12);
    EXPECT_NEAR(r.accepted->Gi, 0.561, 0.0005);
    // Setting Gi to its rounded value keeps the grid cells from depending on extra digits.
    r.accepted->Gi = 0.561;
    // The grid stores the kind as the duct dialog numbers it.
    EXPECT_EQ(SectionGridCells(*r.accepted).at(5), QStringLiteral("2"));

    // A straight duct is sized by diameter in metres, while a hood is sized by flow area in square
    // metres.
    EXPECT_EQ(SectionSizeLabel(SectionFamily::Duct, SectionKind::Straight), QStringLiteral("Диаметр, di:"));
    EXPECT_EQ(SectionSizeUnit(SectionFamily::Duct, SectionKind::Straight), QStringLiteral("м"));
    EXPECT_EQ(SectionSizeLabel(SectionFamily::Duct, SectionKind::Hood),
              QStringLiteral("Площадь сечения, Fi:"));
    EXPECT_EQ(SectionSizeUnit(SectionFamily::Duct, SectionKind::Hood), QStringLiteral("м2"));
    // Bends and expansions have no length field, while a grille has one.
    EXPECT_FALSE(SectionShowsLength(SectionKind::Bend));
    EXPECT_FALSE(SectionShowsLength(SectionKind::Expansion));
    EXPECT_TRUE(SectionShowsLength(SectionKind::Grille));
}

} // namespace
