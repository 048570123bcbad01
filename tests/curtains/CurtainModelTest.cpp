// The curtain model: the family tables and their boundaries, the TEL and MAGR block rules, the jet
// temperature checks, the jet path and the efficiency, and whole runs of the three families.
#include "curtains/CurtainRun.h"
#include "platform/DecimalSeparator.h"

#include <gtest/gtest.h>
#include <limits>

#include <cmath>

using namespace zarnik;

namespace {

// A small catalogue: the rows the runs below name.
CurtainRowLookup fixtureRows()
{
    // Gives the catalogue row for the two names the runs use and no row for any other name; only
    // the ОРМ-4.2 row carries the electric heater columns, the ТЕЛ-6 row has just flow, noise and
    // price.
    return [](const QString &name) -> std::optional<CurtainRow> {
        if (name == QStringLiteral("ОРМ-4.2"))
            return CurtainRow{{"Name", name},
                              {"Sechenie", "450x2000"},
                              {"Rasxod", 16500},
                              {"Moschnost_Dvig", 4.0},
                              {"ldBA", 69.6},
                              {"Price", 134700.0},
                              {"Moschnost_Elektr_1", 165.0},
                              {"Moschnost_Elektr_2", 110.4},
                              {"Price_Elektr_1", 324450.0}};
        if (name == QStringLiteral("ТЕЛ-6"))
            return CurtainRow{{"Name", name}, {"Rasxod", 17000}, {"ldBA", 68.0}, {"Price", 109700.0}};
        return std::nullopt;
    };
}

// Collects the value column of the result grid in order, so a whole run is compared as one list.
QStringList values(const CurtainOutcome &out)
{
    QStringList list;
    for (const CurtainLine &line : out.result.grid)
        list << line.value;
    return list;
}

QString reportValue(const CurtainOutcome &out, const QString &title)
{
    for (const CurtainLine &line : out.result.report.lines) {
        if (line.title == title)
            return line.value;
    }
    return QStringLiteral("<none>");
}

// A doorway B wide and H high with the curtain on top; every other jet input keeps its default.
JetInputs topDoor(double B, double H)
{
    JetInputs j;
    j.B = B;
    j.H = H;
    j.placement = CurtainPlacement::Top;
    return j;
}

class CurtainModelTest : public ::testing::Test
{
protected:
    // Every test in the fixture runs with a dot as the decimal separator, so typed numbers are
    // read and results are printed with ".".
    ScopedDecimalSeparator dot{QLatin1Char('.')};
};

} // namespace

TEST_F(CurtainModelTest, SizeAndSlotIndexBoundaries)
{
    // Each size covers flows up to and including its threshold: 3750 is still "0.2" and one more
    // moves to "1.1"; for TEL 3200 is still size "1".
    EXPECT_EQ(OrmSizeFor(3750).name, QStringLiteral("0.2"));
    EXPECT_EQ(OrmSizeFor(3751).name, QStringLiteral("1.1"));
    EXPECT_EQ(OrmSizeFor(21401).name, QStringLiteral("5.2"));
    EXPECT_EQ(TelSizeFor(3200).name, QStringLiteral("1"));
    EXPECT_EQ(TelSizeFor(3201).name, QStringLiteral("2"));
    const struct
    {
        double mm;
        const char *index;
    } cases[] = {{47.5, "01"}, {47.6, "02"}, {105, "04"}, {212.5, "09"}, {212.6, "10"}, {900, "10"}};
    // Each width boundary belongs to the lower index: 47.5 mm is "01" and 47.6 "02", 212.5 is "09"
    // and any wider width is "10", even 900.
    for (const auto &s : cases)
        EXPECT_EQ(SlotIndexForWidth(s.mm), QLatin1String(s.index)) << s.mm;
    // LimitSlotIndex caps an index at the given count and keeps any index within it: "08" and "06"
    // fall to "05" under 5, "06" stays under 6.
    EXPECT_EQ(LimitSlotIndex(QStringLiteral("08"), 5), QStringLiteral("05")); // size "2.1"
    EXPECT_EQ(LimitSlotIndex(QStringLiteral("06"), 5), QStringLiteral("05")); // one past the last
    EXPECT_EQ(LimitSlotIndex(QStringLiteral("06"), 6), QStringLiteral("06"));
    // SlotWidth gives 0.1 for an empty index, 0.135 for "06" and 100 for "11", one past the
    // highest index SlotIndexForWidth returns.
    EXPECT_DOUBLE_EQ(SlotWidth(QString()), 0.1);
    EXPECT_DOUBLE_EQ(SlotWidth(QStringLiteral("06")), 0.135);
    EXPECT_DOUBLE_EQ(SlotWidth(QStringLiteral("11")), 100);
}

TEST_F(CurtainModelTest, TelBlocks)
{
    // 30000 through a top door 4 m wide takes two blocks, and the flow of each block selects TEL
    // size "6".
    const TelBlocks top = ChooseTelBlocks(30000, topDoor(4, 3), false, 5);
    EXPECT_EQ(top.count, 2);
    EXPECT_EQ(TelSizeFor(top.flowPerBlock).name, QStringLiteral("6"));

    // With two posts the same flow and door need only one block.
    JetInputs twoPost = topDoor(4, 3);
    twoPost.placement = CurtainPlacement::SideTwoPost;
    EXPECT_EQ(ChooseTelBlocks(30000, twoPost, false, 5).count, 1);

    // With the section limited, a flow of 2000 fits one block and the limit item stays 0.
    const TelBlocks smallest = ChooseTelBlocks(2000, topDoor(4, 3), true, 0);
    EXPECT_EQ(smallest.count, 1);
    EXPECT_EQ(smallest.limitItem, 0);
    // The limit asked is item 2, yet the block comes back with the limit moved to item 0 and a
    // single block.
    const TelBlocks moved = ChooseTelBlocks(3000, topDoor(4, 3), true, 2); // 5400 > 3000 > 2800
    EXPECT_EQ(moved.limitItem, 0);
    EXPECT_EQ(moved.count, 1);

    // A 1.5 m door limited at item 1 needs two blocks for 9000, and the count is returned together
    // with the refusal text.
    const TelBlocks narrow = ChooseTelBlocks(9000, topDoor(1.5, 3), true, 1);
    EXPECT_EQ(narrow.count, 2);
    EXPECT_EQ(narrow.failure, QStringLiteral("При заданных ограничениях завесу подобрать невозможно. \n"
                                             "Измените исходные данные."));

    // A flow no doorway takes (from temperatures far apart) is refused at once, not counted up
    // block by block into an overflow.
    for (double gr : {1e16, std::numeric_limits<double>::infinity(), std::nan("")}) {
        for (bool limited : {false, true}) {
            // Huge, infinite and NaN flows are each refused with the flow message, both with and
            // without the section limit.
            const TelBlocks huge = ChooseTelBlocks(gr, topDoor(4, 3), limited, 2);
            EXPECT_TRUE(huge.failure.startsWith(QStringLiteral("Требуемый расход воздуха завесы"))) << gr;
        }
    }
}

TEST_F(CurtainModelTest, MagrBlocks)
{
    const struct
    {
        const char *size;
        double L;
        bool protrude;
        int a, b;
        double length;
    } cases[] = {
        {"3", 3.0, true, 0, 2, 3.0},   // N = 6: two long blocks
        {"1", 4.0, true, 0, 4, 4.2},   // N = 11 gives 3.85 m; the curtain may protrude: N = 12
        {"1", 4.0, false, 1, 3, 3.85}, // shorter than the opening is kept
        {"5", 0.7, true, 1, 0, 0.7},   // one short block
        {"2", 1.8, true, 2, 0, 1.8},   // N = 4: two short blocks
    };
    for (const auto &c : cases) {
        // Each case builds the curtain for a named size and opening length L: countA short blocks,
        // countB long blocks and the total length, which exceeds L only where protruding is
        // allowed.
        const MagrComposition m = ComposeMagr(MagrSizeNamed(QLatin1String(c.size)), c.L, c.protrude);
        EXPECT_TRUE(m.failure.isEmpty()) << c.size << " " << c.L;
        EXPECT_EQ(m.countA, c.a) << c.size << " " << c.L;
        EXPECT_EQ(m.countB, c.b) << c.size << " " << c.L;
        EXPECT_NEAR(m.length, c.length, 1e-9);
    }
    // An opening of 0.3 m with protrusion forbidden is refused because block A would stick out of
    // it.
    EXPECT_EQ(ComposeMagr(MagrSizeNamed(QStringLiteral("1")), 0.3, false).failure,
              QStringLiteral("Блок А выступает за проем. Внесите изменения в условия."));
    // An opening of no whole module leaves an empty curtain, refused rather than computed.
    EXPECT_TRUE(ComposeMagr(MagrSizeNamed(QStringLiteral("1")), 0.1, true)
                    .failure.startsWith(QStringLiteral("Проем слишком мал")));
    // The size depends on the heater as well as the flow: water with 3500 gives "2", no heater
    // with 1828 gives "1", electric with 4255.6 a size of 5400 per metre.
    EXPECT_EQ(MagrSizeFor(MagrHeater::Water, 3500).size, QStringLiteral("2"));
    EXPECT_EQ(MagrSizeFor(MagrHeater::None, 1828).size, QStringLiteral("1"));
    EXPECT_EQ(MagrSizeFor(MagrHeater::Electric, 4255.6).flowPerMetre, 5400);
}

TEST_F(CurtainModelTest, JetTemperatureMessages)
{
    // Equal first two temperatures give the dedicated message; 20, -20 and 14 give no problem, an
    // empty optional.
    EXPECT_EQ(JetTemperatureProblem(20, 20, 14, 0), EqualTemperaturesMessage());
    EXPECT_FALSE(JetTemperatureProblem(20, -20, 14, 0));
    // With 25 the jet mean is above the right bound 20; the left bound 0 is the half sum of 20 and
    // -20, and both bounds are printed around the jet value.
    EXPECT_EQ(*JetTemperatureProblem(20, -20, 25, 0),
              QStringLiteral(
                  "0^С  <  Ср.темп-ра струи 25  <  20^С\n\nСредняя температура струи должна быть меньше, "
                  "чем сумма температуры воздуха внутри помещения и понижения температуры воздуха в "
                  "завесе, и больше полусуммы температур наружного воздуха и воздуха внутри помещения. "
                  "Уточните исходные данные."));
    // With the outside warmer the bounds change sides and the wording reverses: 20 + 0.333 prints
    // as 20.33 and the half sum of 20 and 30.25 as 25.12, both with two decimals.
    EXPECT_EQ(*JetTemperatureProblem(20, 30.25, 26, 0.333),
              QStringLiteral(
                  "20.33^С  <  Ср.темп-ра струи 26  <  25.12^С\n\nСредняя температура струи должна быть "
                  "больше, чем сумма температуры воздуха внутри помещения и понижения температуры воздуха "
                  "в завесе, и меньше полусуммы температур наружного воздуха и воздуха внутри помещения. "
                  "Уточните исходные данные."));
    // A whole MAGR run with the jet at 20 is refused with MAGR's own wording, which names the
    // indoor temperature alone, and the failure points at the tc field.
    CurtainInput magr = DefaultCurtainInput(CurtainFamily::MAGR);
    magr.tc = QStringLiteral("20");
    const CurtainOutcome out = RunCurtain(CurtainFamily::MAGR, magr, {});
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(out.failure.messages.value(0),
              QStringLiteral(
                  "0^С  <  Ср.темп-ра струи 20  <  20^С\n\nСредняя температура струи должна быть меньше "
                  "температуры воздуха внутри помещения и больше полусуммы температур наружного воздуха и "
                  "воздуха внутри помещения. Уточните исходные данные."));
    EXPECT_EQ(out.failure.field, QStringLiteral("Input_tc"));
}

TEST_F(CurtainModelTest, DesignStep)
{
    JetInputs j;
    j.B = 3;
    j.H = 2;
    j.tv = 20;
    j.tn = -20;
    j.tc = 14;
    j.v = 4;
    // Indoor 20, outdoor -20 and jet 14 through a 3 by 2 m door with wind 4 give q = 0.7, Gr about
    // 16259 and br about 0.4135.
    const JetDesign d = DesignCurtain(j).design;
    EXPECT_NEAR(d.q, 0.7, 1e-12);
    EXPECT_NEAR(d.w, 1.4561888637, 1e-9);
    EXPECT_NEAR(d.Gr, 16259.1207734, 1e-6);
    EXPECT_NEAR(d.br, 0.4135021097, 1e-9);

    JetInputs twoPost = j;
    twoPost.placement = CurtainPlacement::SideTwoPost;
    // Two posts halve both Gr and br of the same doorway.
    const JetDesign half = DesignCurtain(twoPost).design;
    EXPECT_NEAR(half.Gr, d.Gr / 2, 1e-9);
    EXPECT_NEAR(half.br, d.br / 2, 1e-12);

    JetInputs calm = j;
    calm.v = 0;
    // Without wind Pw is exactly 0.
    EXPECT_EQ(DesignCurtain(calm).design.Pw, 0);
    JetInputs lukewarm = j;
    lukewarm.tc = 0.5; // q below 0.16
    // With q under 0.16, Qrel is 7.11 divided by 0.0256, that is 0.16 squared.
    EXPECT_NEAR(DesignCurtain(lukewarm).design.Qrel, 7.11 / 0.0256, 1e-9);

    // Summer without wind: the stack pressure pushes air out, the door velocity has no value.
    JetInputs summer = j;
    summer.tn = 30;
    summer.tc = 22;
    summer.v = 0;
    // Outdoor 30 above indoor 20 with no wind is refused with the inflow message instead of giving
    // a design.
    const JetDesignOutcome refused = DesignCurtain(summer);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.failure.startsWith(QStringLiteral("Наружный воздух не поступает в проем")));
}

TEST_F(CurtainModelTest, JetPathAndEfficiencyRefuseValuesThatAreNoNumbers)
{
    JetInputs j;
    j.B = 3;
    j.H = 2;
    j.tv = 20;
    j.tn = -20;
    // A NaN second argument fails with the no-solution message instead of walking the path.
    const JetPathOutcome path = WalkJetPath(j, std::nan(""), 16500, 0.175, 2);
    EXPECT_FALSE(path.ok());
    EXPECT_TRUE(
        path.failure.startsWith(QStringLiteral("Расчет не имеет решения при заданных исходных данных")));
    EXPECT_FALSE(WalkJetPath(j, 1.4, 0, 0.175, 2).ok()); // no flow: no slot velocity
    // A jet that ends at the mean of the two temperatures leaves the efficiency undefined.
    EXPECT_FALSE(CurtainEfficiency(j, 1.4, 0, 16500, 0.175, 13).ok());
}

TEST_F(CurtainModelTest, OrmDefaultsAsComputedByHand)
{
    // A whole ORM run of the defaults against the fixture catalogue; on failure the assertion
    // prints the messages joined by "|".
    const CurtainOutcome out =
        RunCurtain(CurtainFamily::ORM, DefaultCurtainInput(CurtainFamily::ORM), fixtureRows());
    ASSERT_TRUE(out.ok()) << out.failure.messages.join(QLatin1Char('|')).toStdString();
    // Gr = 16259 gives "4.2" (16500 m3/h); br = 413.5 mm asks for "10", lowered to the size's "08".
    EXPECT_EQ(values(out), (QStringList{QStringLiteral("ОРМ-4.208 "), QStringLiteral("Боковая одностоечная"),
                                        QStringLiteral("9 град.Ц"), QStringLiteral("16500 м3/час"),
                                        QStringLiteral("13.1 м/с"), QStringLiteral("3.795 м/с"),
                                        QStringLiteral("419.4 кВт"), QStringLiteral("-56.83 %")}));
    // The path holds 41 axis points, the last mark being at step 40, and the profile correction
    // applies with M about 626.42.
    EXPECT_EQ(out.result.path.axis.size(), 41);
    EXPECT_TRUE(out.result.efficiency.profileCorrection);
    EXPECT_NEAR(out.result.efficiency.M, 626.42126, 1e-4);

    // The slot index box: another width, same size and flow.
    const CurtainOutcome other = RerunWithSlotIndex(out.result.choice, QStringLiteral("03"));
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(other.result.grid[0].value, QStringLiteral("ОРМ-4.203 "));
    EXPECT_EQ(other.result.grid[3].value, QStringLiteral("16500 м3/час"));
    EXPECT_EQ(RerunWithSlotIndex(out.result.choice, QStringLiteral("10")).result.choice.slotIndex,
              QStringLiteral("08"));
    EXPECT_EQ(RerunWithSlotIndex(out.result.choice, QString()).result.choice.slotIndex, QStringLiteral("04"));

    // Chart marks: both boundaries and the axis at steps 20, 30 and 40 (the last).
    QStringList marks;
    // Each mark becomes "step:text" so step and label are compared together.
    for (const JetMark &m : out.result.path.marks)
        marks << QString::number(m.step) + QLatin1Char(':') + m.text;
    EXPECT_EQ(marks, (QStringList{QStringLiteral("6:Внутренняя граница струи"),
                                  QStringLiteral("10:Внешняя граница струи"), QStringLiteral("20:13 ^C"),
                                  QStringLiteral("30:10 ^C"), QStringLiteral("40:9 ^C")}));
}

TEST_F(CurtainModelTest, NoProfileCorrectionWhenTheJetHolds)
{
    CurtainInput in = DefaultCurtainInput(CurtainFamily::ORM);
    in.H = QStringLiteral("4");
    // A 4 m high door runs without any catalogue: the jet holds, no profile correction applies, M
    // stays 0 and the eighth grid value is 73.13 %.
    const CurtainOutcome out = RunCurtain(CurtainFamily::ORM, in, {});
    ASSERT_TRUE(out.ok());
    EXPECT_FALSE(out.result.efficiency.profileCorrection);
    EXPECT_EQ(out.result.efficiency.M, 0);
    EXPECT_EQ(out.result.grid[7].value, QStringLiteral("73.13 %"));
}

TEST_F(CurtainModelTest, OrmHeatersTwoPostAndElectricName)
{
    CurtainInput in = DefaultCurtainInput(CurtainFamily::ORM);
    in.heater = 3;                // electric, nominal power
    in.tc = QStringLiteral("35"); // q = 0.7 as without heater: size "4.2"
    const CurtainOutcome electric = RunCurtain(CurtainFamily::ORM, in, fixtureRows());
    ASSERT_TRUE(electric.ok()) << electric.failure.messages.join(QLatin1Char('|')).toStdString();
    // The electric name ends in " ЭТ(165)", 165 being the fixture row's Moschnost_Elektr_1.
    EXPECT_TRUE(electric.result.grid[0].value.endsWith(QStringLiteral(" ЭТ(165)")));

    CurtainInput two = DefaultCurtainInput(CurtainFamily::ORM);
    // posts = 1 selects the two-post placement.
    two.posts = 1;
    two.B = QStringLiteral("6"); // each post: half of 6 m, Gr as for 3 m with one post
    const CurtainOutcome posts = RunCurtain(CurtainFamily::ORM, two, fixtureRows());
    ASSERT_TRUE(posts.ok());
    EXPECT_EQ(posts.result.grid[1].value, QStringLiteral("Боковая двухстоечная"));
    EXPECT_TRUE(posts.result.grid[3].value.startsWith(QStringLiteral("2*")));
    // The price doubles to two pieces of 134700, and without a heater the water temperatures show
    // "-".
    EXPECT_EQ(reportValue(posts, QStringLiteral("Цена с НДС:")), QStringLiteral("2шт. - 269400 руб."));
    EXPECT_EQ(reportValue(posts, QStringLiteral("Расход воздуха (не менее):")),
              QStringLiteral("2*16500 м3/час"));
    EXPECT_EQ(reportValue(posts, QStringLiteral("Температура воды на входе/выходе:")), QStringLiteral("-"));

    CurtainInput steam = DefaultCurtainInput(CurtainFamily::ORM);
    steam.heater = 2;
    steam.tw1 = QStringLiteral("x"); // never read for steam
    steam.tc = QStringLiteral("25");
    // Steam sets dt to 20 and the medium inlet to 150 and names the curtain with " П2"; the run
    // succeeds even though tw1 cannot be read.
    const CurtainOutcome s = RunCurtain(CurtainFamily::ORM, steam, fixtureRows());
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.result.choice.accepted.jet.dt, 20);
    EXPECT_EQ(s.result.choice.accepted.mediumIn, 150);
    EXPECT_TRUE(s.result.grid[0].value.endsWith(QStringLiteral(" П2")));
}

TEST_F(CurtainModelTest, ValidationOrder)
{
    const CurtainInput base = DefaultCurtainInput(CurtainFamily::ORM);
    // Runs a family on an input with no catalogue, expects a refusal and returns it for
    // inspection.
    auto failure = [](CurtainFamily family, const CurtainInput &in) {
        const CurtainOutcome out = RunCurtain(family, in, {});
        EXPECT_FALSE(out.ok());
        return out.failure;
    };
    CurtainInput badNumbers = base;
    badNumbers.B = QStringLiteral("x");
    badNumbers.H = QStringLiteral("2,5");
    // Both bad numbers are reported: three messages come back, the first quoting "2,5", since a
    // comma is no separator under the dot.
    InputFailure f = failure(CurtainFamily::ORM, badNumbers);
    EXPECT_EQ(f.field, QStringLiteral("Input_H")); // H is read first
    EXPECT_EQ(f.messages.size(), 3);
    EXPECT_TRUE(f.messages.value(0).contains(QStringLiteral("2,5")));

    CurtainInput zero = base;
    zero.B = zero.H = QStringLiteral("0");
    zero.v = QStringLiteral("-1");
    // Zero sizes and negative wind come one message at a time, B first, then H once B is set, then
    // v once H is set.
    f = failure(CurtainFamily::ORM, zero);
    EXPECT_EQ(f.messages,
              QStringList{QStringLiteral("Ширина воротного проема, B не может быть меньше или равна 0?!")});
    zero.B = QStringLiteral("3");
    EXPECT_EQ(failure(CurtainFamily::ORM, zero).messages,
              QStringList{QStringLiteral("Высота воротного проема, H не может быть меньше или равна 0?!")});
    zero.H = QStringLiteral("2");
    EXPECT_EQ(failure(CurtainFamily::ORM, zero).messages,
              QStringList{QStringLiteral("Скорость ветра, v: не может быть меньше нуля?!")});

    // Beyond the editors' 0..50, typed or from a file: refused naming the field and its range,
    // in every family (a 1e6 m doorway once gave "ТЕЛ-241733915*6.10", 1e12 a MAGR overflow).
    const struct
    {
        // A member pointer into CurtainInput lets one loop set any of the checked fields.
        QString CurtainInput::*field;
        const char *value, *name, *message;
    } ranges[] = {
        {&CurtainInput::B, "1000", "Input_B", "Ширина воротного проема, B: допустимые значения от 0 до 50."},
        {&CurtainInput::B, "1e12", "Input_B", "Ширина воротного проема, B: допустимые значения от 0 до 50."},
        {&CurtainInput::H, "1e6", "Input_H", "Высота воротного проема, H: допустимые значения от 0 до 50."},
        {&CurtainInput::H, "50.01", "Input_H", "Высота воротного проема, H: допустимые значения от 0 до 50."},
        {&CurtainInput::v, "1e16", "Input_v", "Скорость ветра, v: допустимые значения от 0 до 50."}};
    // Each value past 50 is refused in all three families, naming the field and its range.
    for (CurtainFamily family : {CurtainFamily::ORM, CurtainFamily::TEL, CurtainFamily::MAGR}) {
        for (const auto &r : ranges) {
            CurtainInput in = DefaultCurtainInput(family);
            in.*r.field = QString::fromLatin1(r.value);
            f = failure(family, in);
            EXPECT_EQ(f.field, QLatin1String(r.name)) << r.value;
            EXPECT_EQ(f.messages, QStringList{QString::fromUtf8(r.message)}) << r.value;
        }
    }
    CurtainInput edge = DefaultCurtainInput(CurtainFamily::TEL);
    edge.B = edge.H = QStringLiteral("50");
    // 50 itself passes for both B and H, so the upper bound is inclusive.
    EXPECT_TRUE(ValidateCurtainInput(CurtainFamily::TEL, edge).ok());

    CurtainInput heated = base;
    heated.heater = 1;
    heated.tn = QStringLiteral("20");
    // With a heater, outdoor 20 equal to indoor is refused by TEL's own check first.
    EXPECT_TRUE(failure(CurtainFamily::TEL, heated)
                    .messages.value(0)
                    .startsWith(QStringLiteral(
                        "Температура воздуха внутри помещения должна быть больше чем снаружи?!")));
    // MAGR has no such check: the equal temperatures are refused by the method itself.
    EXPECT_EQ(failure(CurtainFamily::MAGR, heated).messages, QStringList{EqualTemperaturesMessage()});

    CurtainInput water = base;
    water.heater = 1;
    water.tw1 = QStringLiteral("40");
    water.tw2 = QStringLiteral("40");
    water.tc = QStringLiteral("10");
    f = failure(CurtainFamily::ORM, water);
    // Water with inlet and outlet both at 40 is refused at tw1 with the outlet message.
    EXPECT_EQ(f.field, QStringLiteral("Input_tw1"));
    EXPECT_TRUE(f.messages.value(0).startsWith(QStringLiteral("Температура воды на выходе не может")));

    CurtainInput summer = base;
    summer.tn = QStringLiteral("30");
    summer.tc = QStringLiteral("22");
    summer.v = QStringLiteral("0");
    // The summer inflow refusal also reaches a whole run, not only DesignCurtain.
    EXPECT_TRUE(failure(CurtainFamily::ORM, summer)
                    .messages.value(0)
                    .startsWith(QStringLiteral("Наружный воздух не поступает в проем")));
}

TEST_F(CurtainModelTest, TelRun)
{
    CurtainInput in = DefaultCurtainInput(CurtainFamily::TEL);
    in.placement = 1;
    // Placement 1 with a 4 m door: two blocks of size "6" double the flow to 34000 and the price
    // to 2 * 109700 = 219400.
    in.B = QStringLiteral("4"); // Gr = 21679: two blocks of size "6"
    const CurtainOutcome out = RunCurtain(CurtainFamily::TEL, in, fixtureRows());
    ASSERT_TRUE(out.ok());
    // The TEL grid has nine values, one more than ORM's eight.
    ASSERT_EQ(out.result.grid.size(), 9);
    EXPECT_EQ(out.result.grid[0].value, QStringLiteral("ТЕЛ-2*6.10 "));
    EXPECT_EQ(out.result.grid[3].value, QStringLiteral("34000 м3/час"));
    EXPECT_EQ(out.result.grid[8].value, QStringLiteral("71.01 дБА")); // 68 + 10 lg 2
    EXPECT_EQ(out.result.report.total, QStringLiteral("Итого: 2 блока(ов) - 219400 руб."));
    // Without a heater TEL prints "0/0 град. Ц." where the ORM report printed "-".
    EXPECT_EQ(reportValue(out, QStringLiteral("Температура воды на входе/выходе:")),
              QStringLiteral("0/0 град. Ц."));
    EXPECT_EQ(reportValue(out, QStringLiteral("Уровень шума:")), QStringLiteral("71.01 дБА"));
    EXPECT_EQ(reportValue(out, QStringLiteral("Цена с НДС:")), QStringLiteral("219400 руб."));

    CurtainInput limited = in;
    limited.B = QStringLiteral("1.5");
    limited.sectionLimited = 0;
    limited.sectionLimit = 1;
    limited.tc = QStringLiteral("5"); // q = 0.25, Gr small enough to fall to the first size
    // Gr = 2903: not one block of "500мм" (3600 m3/h), so the limit moves to "450мм".
    const CurtainOutcome moved = RunCurtain(CurtainFamily::TEL, limited, {});
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(moved.movedSectionLimit, 0);
    EXPECT_TRUE(moved.result.grid[0].value.startsWith(QStringLiteral("ТЕЛ-1.")));
}

TEST_F(CurtainModelTest, MagrRun)
{
    // The MAGR defaults run without a catalogue, and their grid holds ten values.
    const CurtainOutcome out = RunCurtain(CurtainFamily::MAGR, DefaultCurtainInput(CurtainFamily::MAGR), {});
    ASSERT_TRUE(out.ok()) << out.failure.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(out.result.grid.size(), 10);
    // E = 16259 / 3 gives size "4" (7398 m3/h per m); 6 modules of 0.54 m: two long blocks, 3.24 m.
    EXPECT_EQ(out.result.grid[0].value, QStringLiteral("МАГР-4-2*Б"));
    EXPECT_EQ(out.result.grid[1].value, QStringLiteral("(Блоков Б - 2шт.)"));
    EXPECT_EQ(out.result.grid[4].value, QStringLiteral("23970 м3/час")); // 23969.5 rounded to tens
    EXPECT_EQ(out.result.grid[9].value, QStringLiteral("88.81 дБА"));    // 10 lg(2 * 10^8.58)

    CurtainInput water = DefaultCurtainInput(CurtainFamily::MAGR);
    water.heater = 1; // E = 3899 asks for the water-heated size "2", which is not built
    // The refusal carries this single message and nothing else.
    const CurtainOutcome refused = RunCurtain(CurtainFamily::MAGR, water, {});
    EXPECT_EQ(
        refused.failure.messages,
        QStringList{QStringLiteral("Завесы требуемого типоразмера с водяным нагревом не существует. Просьба "
                                   "изменить задание.")});
}
