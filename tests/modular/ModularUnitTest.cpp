// The unit's runs over the shipped tables: validation order, candidates, duct choice, component
// lists, counts and totals.
#include "modular/ModularUnit.h"
#include "ModularTestSupport.h"
#include "common/NumberEntry.h"
#include "common/NumberFormat.h"
#include "platform/DecimalSeparator.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

using namespace zarnik;
using zarnik::test::NewWindowInput;
using zarnik::test::ShippedModularCatalogue;

namespace {

// Builds a unit of the given kind over the shipped tables and fills its duct list for 3500 m3/h at
// 4 m/s, so every test starts with a current duct row. The optional failure that refreshDucts
// returns is dropped here.
ModularUnit newUnit(int kind)
{
    ModularUnit unit(ShippedModularCatalogue(), kind);
    unit.refreshDucts(QStringLiteral("3500"), QStringLiteral("4"));
    return unit;
}

// Scans one component group's items in list order and returns the index of the first whose text
// starts with the prefix, or -1 when none does. A caller that indexes with the result must get
// past -1 first.
int itemIndex(const UnitState &s, ComponentKind kind, const QString &start)
{
    const auto &items = s.components[size_t(kind)].items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].text.startsWith(start))
            return int(i);
    }
    return -1;
}

} // namespace

TEST(ModularValidationTest, ExchangerRunChecksInOrder)
{
    // The separator is pinned to a point so that "1,5" is no number and the range messages read
    // with points.
    ScopedDecimalSeparator separator(QLatin1Char('.'));
    const QString tempsHeater = QStringLiteral(
        "Температура воздуха на выходе из приточной системы должна быть больше, чем на входе при подборе "
        "теплообменника.");
    // Each case edits a fresh new-window input, runs the given kind and expects one refusal: its
    // exact message list and the object name of the field to focus.
    struct Case
    {
        int kind;
        std::function<void(ModularInput &)> edit;
        QStringList messages;
        const char *field;
    };
    // The cases pin the order of the checks as well as the checks. Where an edit breaks two
    // things, only the message of the check that runs first is expected: free pressure before
    // vmax, flow before cooler flow, humidity before the type lists.
    const Case cases[] = {
        {1, [](ModularInput &in) { in.freePressure = QStringLiteral("1,5"); },
         NumberEntryFailureMessages(QStringLiteral("1,5")), "Input_Psvob"},
        {1,
         [](ModularInput &in) {
             // Both fields are wrong, but the free-pressure message comes back alone, so free
             // pressure is checked before vmax.
             in.freePressure = QStringLiteral("-1");
             in.vmax = QStringLiteral("0");
         },
         {QStringLiteral("Свободное давление должно быть больше или равно нулю!!!")},
         "Input_Psvob"},
        {1,
         [](ModularInput &in) { in.vmax = QStringLiteral("0"); },
         {QStringLiteral("Максимально возможная скорость воздуха не может быть меньше или равна нулю!!!")},
         "Input_Vmax"},
        {1,
         [](ModularInput &in) {
             // The cooler flow is zeroed too, yet only the main flow is named, so the flow check
             // comes before the cooler-flow check.
             in.flow = QStringLiteral("0");
             in.coolerFlow = QStringLiteral("0");
         },
         {QStringLiteral("Расход воздуха должен быть больше нуля!!!")},
         "Input_Gv"},
        {2, [](ModularInput &in) { in.tv2 = QStringLiteral("-26"); }, {tempsHeater}, "Input_tv2"},
        {2,
         [](ModularInput &in) { in.tj2 = QStringLiteral("80"); },
         {QStringLiteral(
             "Температура горячей воды на выходе из теплообменника должна быть меньше, чем на входе в "
             "нее!!!")},
         "Input_tj2"},
        {1,
         [](ModularInput &in) { in.coolerFlow = QStringLiteral("-5"); },
         {QStringLiteral("Расход воздуха для подбора охладителя должен быть больше нуля!!!")},
         "Input_Gv_oxl"},
        {3,
         [](ModularInput &in) { in.coolerTv2 = QStringLiteral("40"); },
         {QStringLiteral(
             "Температура воздуха на выходе из приточной системы должна быть меньше, чем на входе при "
             "подборе охладителя.")},
         "Input_tv2_oxl"},
        {1,
         [](ModularInput &in) {
             // A humidity that is no number is reported although no heater type is checked either,
             // so for kind 1 the humidity is read before the type lists.
             in.humidity = QStringLiteral("x");
             in.waterChecked.assign(in.waterChecked.size(), false);
             in.electricChecked.assign(in.electricChecked.size(), false);
         },
         NumberEntryFailureMessages(QStringLiteral("x")), "Input_VL"},
        {2,
         [](ModularInput &in) {
             // With every type unchecked and nothing else wrong, kind 2 is refused on the type
             // list itself.
             in.waterChecked.assign(in.waterChecked.size(), false);
             in.electricChecked.assign(in.electricChecked.size(), false);
         },
         {QStringLiteral("Отметьте галочкой хотя бы один! тип теплообменника, чтобы произвести подбор?!")},
         "CheckListBoxTeploob"},
        // The editors' ranges hold for typed and stored values as well as for the arrows.
        {1,
         [](ModularInput &in) { in.freePressure = QStringLiteral("10001"); },
         {QStringLiteral("Свободное давление: допустимые значения от 0 до 10000.")},
         "Input_Psvob"},
        {1,
         [](ModularInput &in) { in.vmax = QStringLiteral("16"); },
         {QStringLiteral("Максимальная скорость воздуха в канале: допустимые значения от 0 до 15.")},
         "Input_Vmax"},
        {3,
         [](ModularInput &in) { in.humidity = QStringLiteral("101"); },
         {QStringLiteral("Относительная влажность воздуха: допустимые значения от 0 до 100.")},
         "Input_VL"},
    };
    // A new input per case keeps the edits from piling up. ASSERT_FALSE stops the loop at the
    // first case that slips through, tagged with its field name.
    for (const Case &c : cases) {
        ModularInput in = NewWindowInput(ShippedModularCatalogue());
        c.edit(in);
        // The kind is passed so that the validation reads only the groups that kind shows.
        const auto v = ValidateExchangerRun(in, c.kind);
        ASSERT_FALSE(v.ok()) << c.field;
        EXPECT_EQ(v.failure.messages, c.messages) << c.field;
        EXPECT_EQ(v.failure.field, QLatin1String(c.field));
    }
    // Hidden groups are not read: kind 3 ignores the heater, kind 0 both groups and the type lists.
    ModularInput in = NewWindowInput(ShippedModularCatalogue());
    // A flow that is no number, together with empty type lists, would fail every kind that reads
    // them.
    in.flow = QStringLiteral("x");
    in.waterChecked.assign(in.waterChecked.size(), false);
    in.electricChecked.assign(in.electricChecked.size(), false);
    EXPECT_TRUE(ValidateExchangerRun(in, 3).ok());
    in.coolerFlow = QStringLiteral("x");
    // The cooler flow is broken as well now, and kind 0 still passes.
    EXPECT_TRUE(ValidateExchangerRun(in, 0).ok());
}

TEST(ModularValidationTest, DuctRunAndDuctList)
{
    ScopedDecimalSeparator separator(QLatin1Char('.'));
    ModularInput in;
    // Zero flow and negative free pressure together give only the flow message, so the duct run
    // checks the flow first.
    in.flow = QStringLiteral("0");
    in.freePressure = QStringLiteral("-1");
    EXPECT_EQ(ValidateDuctRun(in).failure.messages,
              QStringList{QStringLiteral("Расход воздуха должено быть больше нуля!!!")});
    in.flow = QStringLiteral("100");
    EXPECT_EQ(ValidateDuctRun(in).failure.messages,
              QStringList{QStringLiteral("Свободное давление должено быть больше или равно нулю!!!")});
    // The duct run names its own "_without" fields rather than the exchanger page's ones.
    EXPECT_EQ(ValidateDuctRun(in).failure.field, QStringLiteral("Input_Psvob_without"));
    in.freePressure = QStringLiteral("0");
    in.vmaxDucts = QStringLiteral("0");
    // With flow and free pressure valid, a zero duct velocity is refused on the duct page's vmax
    // field.
    EXPECT_EQ(ValidateDuctRun(in).failure.field, QStringLiteral("InputVmax_without"));

    // The duct list: a text that is no number ends silently, zero with a message.
    EXPECT_FALSE(CheckDuctList(QStringLiteral("abc"), QStringLiteral("4")).flow);
    EXPECT_TRUE(CheckDuctList(QStringLiteral("abc"), QStringLiteral("4")).message.isEmpty());
    EXPECT_EQ(CheckDuctList(QStringLiteral("0"), QStringLiteral("4")).message,
              QStringLiteral("Расход воздуха должен быть больше нуля!!!"));
    // A negative vmax still returns the parsed flow of 100 while naming the vmax field. The flow
    // is therefore read before the velocity is checked.
    const DuctListCheck slow = CheckDuctList(QStringLiteral("100"), QStringLiteral("-1"));
    EXPECT_EQ(slow.flow, 100.0);
    EXPECT_EQ(slow.field, QStringLiteral("InputVmax_without"));

    // Beyond the editors' ranges: the run names the range; the list, following each keystroke,
    // ends silently.
    in.vmaxDucts = QStringLiteral("16");
    // 16 lies above the vmax editor's range of 0 to 15, so the run reports the range message.
    EXPECT_EQ(ValidateDuctRun(in).failure.messages,
              QStringList{
                  QStringLiteral("Максимальная скорость воздуха в канале: допустимые значения от 0 до 15.")});
    in.vmaxDucts = QStringLiteral("4");
    // "2e4" parses as 20000, which is over the free-pressure ceiling of 10000, so the run points
    // at the duct page's free-pressure field.
    in.freePressure = QStringLiteral("2e4");
    EXPECT_EQ(ValidateDuctRun(in).failure.field, QStringLiteral("Input_Psvob_without"));
    // The same 16 m/s that the run refuses with a message gives the list no vmax and an empty
    // message.
    const DuctListCheck fast = CheckDuctList(QStringLiteral("100"), QStringLiteral("16"));
    EXPECT_FALSE(fast.vmax);
    EXPECT_TRUE(fast.message.isEmpty());
}

TEST(ModularUnitTest, FiguresThatAreNoNumbersStopTheRunNamingTheFlow)
{
    ScopedDecimalSeparator separator(QLatin1Char('.'));
    // 4e307 m3/h once listed "INF [м/c]" ducts and an "INF Па" total; a cooler inlet of 1e300
    // "inf кПа". Each is refused and the unit keeps what it showed.
    ModularUnit ducts = newUnit(0);
    // 4e307 m3/h parses as a number, but velocities derived from it overflow. refreshDucts returns
    // a failure instead of rows, and the flow appears in the message in exponent form.
    const auto failure = ducts.refreshDucts(QStringLiteral("4e307"), QStringLiteral("4"));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->messages.value(0).contains(QStringLiteral("4E307 м3/час")))
        << failure->messages.value(0).toStdString();
    EXPECT_EQ(failure->field, QStringLiteral("Input_Gv_without"));
    EXPECT_TRUE(ducts.state().ductList.empty());

    // A flow whose velocities still are numbers, but whose silencer resistance is not.
    ModularInput in = NewWindowInput(ShippedModularCatalogue());
    // 1e200 m3/h still gives finite duct velocities, so the run itself completes. Only a
    // silencer's pressure, once one is checked, overflows.
    in.flow = QStringLiteral("1e200");
    ModularUnit plain = newUnit(0);
    ASSERT_EQ(plain.runWithoutExchangers(in).status, CalcStatus::Done);
    // Nothing is checked yet, so the totals are finite and nonFiniteTotals reports nothing.
    EXPECT_FALSE(plain.nonFiniteTotals());
    plain.setComponentChecked(ComponentKind::Silencer, 0, true);
    // After the silencer is checked, nonFiniteTotals reports the overflow on the duct page's flow
    // field. None of the totals texts may show "inf".
    const auto totals = plain.nonFiniteTotals();
    ASSERT_TRUE(totals);
    EXPECT_TRUE(totals->messages.value(0).contains(QStringLiteral("1E200 м3/час")));
    EXPECT_EQ(totals->field, QStringLiteral("Input_Gv_without"));
    for (const QString &text : TotalsTexts(plain.state().totals))
        EXPECT_FALSE(text.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << text.toStdString();

    in = NewWindowInput(ShippedModularCatalogue());
    // vmax 3 matches what the window sets for a unit with a cooler. The huge cooler inlet
    // temperature is the only broken figure.
    in.vmax = QStringLiteral("3");
    in.coolerTv1 = QStringLiteral("1e300");
    in.coolerType = 0; // water: its resistance to water is the figure that overflowed
    ModularUnit cooled = newUnit(3);
    const ModularRunOutcome hot = cooled.runWithExchangers(in);
    // The run is refused on the cooler-flow field, and the cooler grid stays hidden.
    EXPECT_EQ(hot.status, CalcStatus::Refused);
    EXPECT_EQ(hot.failure.field, QStringLiteral("Input_Gv_oxl"));
    EXPECT_FALSE(cooled.state().coolerGridShown);
}

TEST(ModularUnitTest, DuctListRatesEveryDuctAndPicksTheFirstFitting)
{
    // A comma separator here, so that the 600*500 velocity is formatted as "3,333".
    ScopedDecimalSeparator separator(QLatin1Char(','));
    ModularUnit unit(ShippedModularCatalogue(), 0);
    // refreshDucts returns no failure on success, so ASSERT_FALSE means the list was built.
    ASSERT_FALSE(unit.refreshDucts(QStringLiteral("3600"), QStringLiteral("4")));
    const UnitState &s = unit.state();
    // The list has one row per catalogue duct: every duct is rated and none is filtered out.
    ASSERT_EQ(s.ductList.size(), ShippedModularCatalogue().ducts.size());
    bool saw400x250 = false, saw600x500 = false;
    for (const DuctListRow &row : s.ductList) {
        // 3600 m3/h is 1 m3/s. Through 400*250 (0.1 m2) that is 10 m/s, rated undesirable. Through
        // 600*500 (0.3 m2) it is 3.333 m/s, rated recommended.
        if (row.size == QStringLiteral("400*250  [мм*мм]")) {
            saw400x250 = true;
            EXPECT_EQ(row.velocity, QStringLiteral("10  [м/c]"));
            EXPECT_EQ(row.rating, QStringLiteral("нежелательно"));
        }
        if (row.size == QStringLiteral("600*500  [мм*мм]")) {
            saw600x500 = true;
            EXPECT_EQ(row.velocity, QStringLiteral("3,333  [м/c]"));
            EXPECT_EQ(row.rating, QStringLiteral("рекомендуемо"));
        }
    }
    EXPECT_TRUE(saw400x250 && saw600x500);
    // 3600 m3/h at 4 m/s needs 0.25 m2: 700*400 is the first duct in table order.
    EXPECT_EQ(s.ductList[size_t(s.currentDuctRow - 1)].size, QStringLiteral("700*400  [мм*мм]"));
    // A duct whose velocity is exactly the maximum fits: 2160 m3/h in 500*300 is 4 m/s.
    ASSERT_FALSE(unit.refreshDucts(QStringLiteral("2160"), QStringLiteral("4")));
    // 2160 m3/h is 0.6 m3/s, and 0.6 over 0.15 m2 is exactly 4 m/s. currentDuctRow counts rows
    // from 1, hence the minus one.
    EXPECT_EQ(s.ductList[size_t(s.currentDuctRow - 1)].size, QStringLiteral("500*300  [мм*мм]"));
    // The list is reset to 3600 m3/h so that the next step starts from the 700*400 row.
    ASSERT_FALSE(unit.refreshDucts(QStringLiteral("3600"), QStringLiteral("4")));
    // A velocity below every duct's keeps the current row.
    const int row = s.currentDuctRow;
    // The failure returned at 0.1 m/s is not asserted; only the row is compared.
    unit.refreshDucts(QStringLiteral("3600"), QStringLiteral("0,1"));
    EXPECT_EQ(unit.state().currentDuctRow, row);
}

TEST(ModularUnitTest, RunWithoutExchangersCountsSilencersAndStartsAtFreePressure)
{
    ScopedDecimalSeparator separator(QLatin1Char('.'));
    // newUnit left the current duct row at 3500 m3/h and 4 m/s.
    ModularUnit unit = newUnit(0);
    ModularInput in;
    // Only the free pressure is set; every other field keeps its default.
    in.freePressure = QStringLiteral("150");
    ASSERT_EQ(unit.runWithoutExchangers(in).status, CalcStatus::Done);
    const UnitState &s = unit.state();
    // The run takes its duct from the list's current row. 3500 m3/h is about 0.972 m3/s, which
    // needs about 0.243 m2 at 4 m/s, so 700*400 (0.28 m2) of class 7 is chosen.
    EXPECT_EQ(s.ductClass, 7);
    EXPECT_EQ(s.ductSection, QStringLiteral("700*400"));
    // With nothing checked, the length and cost are zero and the pressure is the free pressure
    // alone.
    EXPECT_EQ(TotalsTexts(s.totals), (QStringList{"0 мм", "150 Па", "0 руб."}));
    EXPECT_TRUE(s.kindLabel.isEmpty());
    // Kind 0 has no kind label and takes the tree file "nulltree.txt".
    EXPECT_EQ(s.treeFile, QStringLiteral("nulltree.txt"));

    const int silencer =
        itemIndex(s, ComponentKind::Silencer, QStringLiteral("Пластинчатый - ГП-500  /длина:500мм"));
    ASSERT_GE(silencer, 0);
    unit.setComponentChecked(ComponentKind::Silencer, silencer, true);
    const UnitTotals one = unit.state().totals;
    // A count of three triples the silencer's length, cost and added pressure. The pressure is
    // compared above the 150 Pa start, which shows that the free pressure is counted only once.
    unit.setComponentCount(ComponentKind::Silencer, silencer, 3);
    const UnitTotals three = unit.state().totals;
    EXPECT_DOUBLE_EQ(three.length, 3 * one.length);
    EXPECT_EQ(three.cost, 3 * one.cost);
    EXPECT_NEAR(three.pressure - 150, 3 * (one.pressure - 150), 1e-9);
    // The composition has one line per checked component, ending with its piece count.
    ASSERT_EQ(unit.state().composition.size(), 1);
    EXPECT_TRUE(unit.state().composition[0].startsWith(
        QStringLiteral("Глушитель: Пластинчатый - ГП-500 /длина 500мм /сопр. ")));
    EXPECT_TRUE(unit.state().composition[0].endsWith(QStringLiteral("Па / 3 шт.")));
    // Counts outlive a new run.
    ASSERT_EQ(unit.runWithoutExchangers(in).status, CalcStatus::Done);
    EXPECT_EQ(unit.componentCount(ComponentKind::Silencer, silencer), 3);
}

TEST(ModularUnitTest, ItemsWithTheSameTextAppearOnce)
{
    // A hand-made catalogue with one 400*200 duct and two damper rows that differ only in cost, so
    // that both rows give the same item text.
    ModularCatalogue cat;
    cat.ducts = {{1, 400, 200, QStringLiteral("400*200")}};
    const ComponentRow row{1, QStringLiteral("Воздушный"), QStringLiteral("КВ 40-20"), 200, 1e-5, 2.0, 5000};
    ComponentRow dearer = row;
    dearer.cost = 9000;
    cat.components[size_t(ComponentKind::Damper)] = {row, dearer};
    ModularUnit unit(cat, 0);
    // 1000 m3/h in 0.08 m2 is about 3.47 m/s, under the limit of 10, so the single duct is
    // current.
    unit.refreshDucts(QStringLiteral("1000"), QStringLiteral("10"));
    ModularInput in;
    in.flow = QStringLiteral("1000");
    ASSERT_EQ(unit.runWithoutExchangers(in).status, CalcStatus::Done);
    // The two rows collapse into one item.
    ASSERT_EQ(unit.state().components[0].items.size(), 1u);
    EXPECT_EQ(unit.state().components[0].items[0].text,
              QStringLiteral("Воздушный - КВ 40-20  /длина:200мм /сопр. 10Па"));
    unit.setComponentChecked(ComponentKind::Damper, 0, true);
    // The three-column look-up finds the first row, once.
    EXPECT_EQ(unit.state().totals.cost, 5000);
    EXPECT_EQ(unit.state().composition,
              QStringList{QStringLiteral("Клапан: Воздушный - КВ 40-20 /длина 200мм /сопр. 10Па")});
}

TEST(ModularUnitTest, HeaterAndCoolerRunOverShippedTables)
{
    ScopedDecimalSeparator separator(QLatin1Char('.'));
    ModularUnit unit = newUnit(1);
    ModularInput in = NewWindowInput(ShippedModularCatalogue());
    // The same lowered velocity the window uses for a unit with a cooler.
    in.vmax = QStringLiteral("3");
    ASSERT_EQ(unit.runWithExchangers(in).status, CalcStatus::Done);
    const UnitState &s = unit.state();
    // Three water and two electric types, in list order.
    ASSERT_EQ(s.candidates.size(), 5u);
    EXPECT_FALSE(s.candidates[0].electric);
    EXPECT_TRUE(s.candidates[4].electric);
    // The cooler at 3500 m3/h takes the 0.4 m2 class; the heaters at least that duct.
    EXPECT_EQ(s.cooler.kanalIndex, 8);
    for (const HeaterCandidate &c : s.candidates)
        EXPECT_GE(c.kanalIndex, 8) << c.model.toStdString();
    // After the run the first candidate is applied: columns count from 1, and its duct class
    // becomes the unit's.
    EXPECT_EQ(s.currentColumn, 1);
    EXPECT_EQ(s.ductClass, s.candidates[0].kanalIndex);
    EXPECT_EQ(s.kindLabel, QStringLiteral("(с нагр. и охл.):"));
    // Totals: heater + cooler + free pressure.
    ASSERT_TRUE(s.cooler.length && s.cooler.cost);
    // The pressure equals the two air resistances alone because the new-window free pressure adds
    // nothing here.
    EXPECT_DOUBLE_EQ(s.totals.length, s.candidates[0].length + *s.cooler.length);
    EXPECT_DOUBLE_EQ(s.totals.pressure, s.candidates[0].airResistance + s.cooler.airResistance);
    EXPECT_EQ(s.totals.cost, s.candidates[0].cost + *s.cooler.cost);
    EXPECT_TRUE(unit.takeWarnings().isEmpty());
}

TEST(ModularUnitTest, ElectricTieInShippedTablesAndCandidateClicks)
{
    ScopedDecimalSeparator separator(QLatin1Char('.'));
    ModularUnit unit = newUnit(2);
    ModularInput in = NewWindowInput(ShippedModularCatalogue());
    // Kind 2 runs with the new-window velocity, not the lowered one.
    ASSERT_EQ(unit.runWithExchangers(in).status, CalcStatus::Done);
    const UnitState &s = unit.state();
    ASSERT_EQ(s.candidates.size(), 5u);
    // 54.8 kW required: 60 kW lies in class 7 and class 8 alike; the lower class wins.
    EXPECT_EQ(s.candidates[3].model, QStringLiteral("ЭКН 70-40/60"));

    // Clicking the same candidate keeps the component checks; another class clears them.
    const int column = 1;
    // applyCandidate takes a column that counts from 1, as shown in the grid.
    unit.applyCandidate(column);
    unit.setComponentChecked(ComponentKind::Damper, 0, true);
    // Applying the same column again keeps the damper check, because the duct class does not
    // change.
    unit.applyCandidate(column);
    EXPECT_TRUE(unit.state().components[0].items[0].checked);
    int other = 0;
    // Picks the last candidate whose duct class differs from the first's and turns its index into
    // a column counting from 1.
    for (size_t i = 0; i < s.candidates.size(); ++i) {
        if (s.candidates[i].kanalIndex != s.candidates[0].kanalIndex)
            other = int(i) + 1;
    }
    ASSERT_GT(other, 0);
    // A different class refills the component lists, and the earlier checks are lost.
    unit.applyCandidate(other);
    EXPECT_EQ(unit.state().ductClass, s.candidates[size_t(other - 1)].kanalIndex);
    EXPECT_FALSE(unit.state().components[0].items[0].checked);
    // Refilled by a candidate, filter items drop the blank after "сопр.".
    EXPECT_TRUE(unit.state().components[1].items[0].text.contains(QStringLiteral(" /сопр.")));
    EXPECT_FALSE(unit.state().components[1].items[0].text.contains(QStringLiteral(" /сопр. ")));
    EXPECT_TRUE(unit.state().components[0].items[0].text.contains(QStringLiteral(" /сопр. ")));
}

TEST(ModularUnitTest, CoolerOnlyUnitTakesTheCoolersDuctAndCountsIt)
{
    ModularUnit unit = newUnit(3);
    ModularInput in;
    // Only the cooler flow of 2160 m3/h is set; the heater fields are not read for this kind.
    in.coolerFlow = QStringLiteral("2160");
    ASSERT_EQ(unit.runWithExchangers(in).status, CalcStatus::Done);
    const UnitState &s = unit.state();
    // Class 6, section "600*350", comes from the cooler, since no heater candidates exist.
    EXPECT_EQ(s.ductClass, 6);
    EXPECT_TRUE(s.candidates.empty());
    EXPECT_EQ(s.totals.cost, *s.cooler.cost);
    EXPECT_FALSE(s.components[0].items.empty());
    // The hand-over holds just the cooler and its condensing unit. The heater kind is 0 because no
    // heater takes part.
    const auto handOver = unit.handOver(in);
    ASSERT_TRUE(handOver.ok());
    ASSERT_EQ(handOver.accepted->elements.size(), 2u);
    EXPECT_EQ(handOver.accepted->elements[0].name, QStringLiteral("Охладитель"));
    EXPECT_EQ(handOver.accepted->elements[1].name, QStringLiteral("ККБ"));
    EXPECT_EQ(handOver.accepted->elements[1].type, QStringLiteral("Фреоновый"));
    EXPECT_EQ(handOver.accepted->elements[1].model, s.cooler.condensingUnit);
    EXPECT_EQ(handOver.accepted->texts.heaterKind, 0);
    EXPECT_EQ(handOver.accepted->ductSection, QStringLiteral("600*350"));
}

TEST(ModularUnitTest, HandOverListsHeaterCoolerUnitAndComponentsInOrder)
{
    ScopedDecimalSeparator separator(QLatin1Char('.'));
    ModularUnit unit = newUnit(1);
    ModularInput in = NewWindowInput(ShippedModularCatalogue());
    // Before any run the hand-over is refused.
    EXPECT_FALSE(unit.handOver(in).ok());
    in.vmax = QStringLiteral("3");
    in.projectName = QStringLiteral("Цех 2");
    ASSERT_EQ(unit.runWithExchangers(in).status, CalcStatus::Done);
    const UnitState &s = unit.state();
    // Both component indices are looked up by text prefix in the shipped tables.
    const int check = itemIndex(s, ComponentKind::Damper, QStringLiteral("Обратный"));
    const int silencer = itemIndex(s, ComponentKind::Silencer, QStringLiteral("Пластинчатый - ГП-1000"));
    unit.setComponentChecked(ComponentKind::Damper, check, true);
    unit.setComponentChecked(ComponentKind::Silencer, silencer, true);
    unit.setComponentCount(ComponentKind::Silencer, silencer, 2);
    const auto h = unit.handOver(in);
    ASSERT_TRUE(h.ok());
    QStringList names;
    for (const UnitElement &e : h.accepted->elements)
        names << e.name;
    // The elements come in a fixed order: heater, cooler, condensing unit, then the checked
    // components by group, dampers before silencers.
    EXPECT_EQ(names, (QStringList{"Теплообменник", "Охладитель", "ККБ", "Клапан", "Глушитель"}));
    // The silencer carries its count of two into the hand-over.
    EXPECT_EQ(h.accepted->elements[4].count, 2);
    EXPECT_EQ(h.accepted->texts.heaterKind, 1);
    EXPECT_EQ(h.accepted->texts.flow, QStringLiteral("3500 м3/час"));
    EXPECT_EQ(h.accepted->texts.heaterColumn.size(), 6);
    EXPECT_EQ(h.accepted->texts.projectName, QStringLiteral("Цех 2"));
    // The fan flow is the run's 3500 m3/h, and the fan pressure is the total pressure passed
    // through RoundEven.
    EXPECT_EQ(h.accepted->fanFlow, 3500);
    EXPECT_EQ(h.accepted->fanPressure, RoundEven(s.totals.pressure));
    EXPECT_FALSE(h.accepted->texts.coolerPower.isEmpty());
}

TEST(ModularUnitTest, ComponentItemSplit)
{
    // The item text is split at " - " into type and model; the length and resistance tail is
    // dropped.
    EXPECT_EQ(SplitComponentItem(QStringLiteral("Воздушный - КВ 40-20  /длина:200мм /сопр. 10Па")),
              std::make_pair(QStringLiteral("Воздушный"), QStringLiteral("КВ 40-20")));
    // PositionsText writes the index of each true entry followed by ";". ChecksFromPositions reads
    // such a list back into the given size, passing over 9, which is out of range, and "x", which
    // is no number.
    EXPECT_EQ(PositionsText({true, false, true}), QStringLiteral("0;2;"));
    EXPECT_EQ(ChecksFromPositions(QStringLiteral("0;2;9;x;"), 3), (std::vector<bool>{true, false, true}));
}

TEST(ModularUnitTest, MissingCoolerRowsAreNamedNotPricedAtZeroSilently)
{
    ModularCatalogue cat = ShippedModularCatalogue();
    // The cooler and condensing-unit tables are emptied. The run still completes, but it warns
    // once for each missing table.
    cat.coolers.clear();
    cat.condensingUnits.clear();
    ModularUnit unit(cat, 3);
    unit.refreshDucts(QStringLiteral("3500"), QStringLiteral("4"));
    ASSERT_EQ(unit.runWithExchangers(ModularInput()).status, CalcStatus::Done);
    const QStringList warnings = unit.takeWarnings();
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("LANV_LANF")));
    EXPECT_TRUE(warnings[1].contains(QStringLiteral("KKB")));
    // The missing price shows as a blank before " руб", not as zero.
    EXPECT_EQ(CoolerValues(unit.state().cooler)[3], QStringLiteral(" руб"));
}

TEST(ModularCatalogueTest, MissingTableIsNamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("partial.sqlite"));
    {
        // A separate connection builds a SQLite file that holds only the duct table. It is closed
        // inside the block so that removeDatabase finds no connection object still alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("partial"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(
            QStringLiteral("CREATE TABLE PryamotKanal (NUM INTEGER, A INTEGER, B INTEGER, Sechenie TEXT)"));
        QSqlQuery(db).exec(QStringLiteral("INSERT INTO PryamotKanal VALUES (1, 400, 200, '400*200')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("partial"));
    // The loader reads whatever file the path names. The catalogue is closed before the path is
    // cleared so that later tests start without it.
    DataFolder::setCataloguePath(path);
    const ModularCatalogueLoad load = LoadModularCatalogue();
    CloseCatalogue();
    DataFolder::setCataloguePath(QString());
    EXPECT_FALSE(load.catalogue);
    // The load gives no catalogue, and its error names the missing "Teploob" table.
    EXPECT_TRUE(load.error.contains(QStringLiteral("Teploob"))) << load.error.toStdString();
}
