// The modular unit's fan: its window's lists, the validation order, the run restricted to
// rectangular duct fans, and the command-line blocks.
#include "modular/UnitFan.h"
#include "TestSupport.h"
#include "UnitFanFixture.h"
#include "catalogue/CatalogueDb.h"
#include "catalogue/WorkingTables.h"
#include "common/NumberEntry.h"
#include "modular/UnitFanBlocks.h"
#include "platform/DecimalSeparator.h"
#include "platform/WorkFolder.h"
#include "selection/SelectionInput.h"

#include "common/NumberFormat.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// The catalogue of the fixture as the program's catalogue, and a working folder, for one test.
struct UnitFanWorld
{
    // Members are built in declaration order, so both folders and the comma separator exist before
    // the constructor body writes the catalogue. They are also destroyed only after the destructor
    // closes it.
    ScopedDataFolder data;
    ScopedWorkFolder work;
    ScopedDecimalSeparator comma{QLatin1Char(',')};
    UnitFanWorld()
    {
        CloseCatalogue();
        // The file is written as zarnik.sqlite in the data folder, with the fixture's five fans
        // and the KKB table.
        EXPECT_TRUE(WriteUnitCatalogue(data.filePath(QStringLiteral("zarnik.sqlite")), UnitFanCatalogue()));
    }
    ~UnitFanWorld() { CloseCatalogue(); }
};

// Builds the window's input from a unit and the lists made from the fixture's fans, without any
// database. The default is the documented unit.
UnitFanInput handedOver(const UnitComposition &unit = DocumentedUnit())
{
    return UnitFanInput::forUnit(unit, UnitFanListsOf(UnitFanCatalogue()));
}

} // namespace

// "[]" is appended to square captions, so one comparison checks names, sorted order and flag. The
// round and roof fans add no series or duct, and only ТНЛ 500 (500*500) is square.
TEST(UnitFan, ListsHoldRectangularDuctFansOnly)
{
    const UnitFanLists lists = UnitFanListsOf(UnitFanCatalogue());
    QStringList series, ducts;
    for (const auto &s : lists.series)
        series << s.caption + (s.square ? "[]" : "");
    for (const auto &d : lists.ductSizes)
        ducts << d.caption + (d.square ? "[]" : "");
    EXPECT_EQ(series, (QStringList{"ТНЛ 500[]", "ТНР 5", "ТНР 5,6"}));
    EXPECT_EQ(ducts, (QStringList{"500*300", "500*500[]", "600*350"}));
    // Diameters come from the whole table in table order (the round and roof fans included).
    EXPECT_EQ(lists.diameters, (QStringList{"500", "560", "450"}));
}

TEST(UnitFan, HandOverChecksOnlyTheUnitsDuct)
{
    const UnitFanInput in = handedOver();
    EXPECT_EQ(in.flow, QStringLiteral("3000"));
    EXPECT_EQ(in.pressure, QStringLiteral("300"));
    EXPECT_EQ(in.band, 20);
    // Only the unit's duct starts checked, and the other sizes stay listed as unchecked. All three
    // series start checked.
    EXPECT_EQ(in.checkedDucts, QStringList{"500*300"});
    EXPECT_EQ(in.uncheckedDucts, (QStringList{"500*500", "600*350"}));
    EXPECT_EQ(in.checkedSeries.size(), 3);

    // A duct the catalogue has no fan for leaves every size unchecked: the run is refused.
    UnitComposition odd = DocumentedUnit();
    // 450*250 matches no listed size, so no duct is checked and validation stops with
    // NoDuctChecked.
    odd.ductSize = QStringLiteral("450*250");
    const auto v = ValidateUnitFan(handedOver(odd));
    ASSERT_FALSE(v.ok());
    EXPECT_EQ(v.failure.messages, QStringList{UnitFanText::NoDuctChecked});
}

TEST(UnitFan, ValidationOrder)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    // Each case breaks one field and also a later one, and only the earlier failure must come
    // back. This pins the order: flow, pressure, diameters, ducts, poles. Flow and pressure name
    // their field, Input_Q or Input_P; the list checks name none.
    const struct
    {
        const char *what;
        std::function<void(UnitFanInput &)> change;
        QStringList messages;
        QString field;
    } cases[] = {
        {"flow text",
         [](UnitFanInput &in) {
             // Under the comma separator "3.5" is not a number entry, so the number entry messages
             // for that text come back.
             in.flow = "3.5";
             in.pressure = "x";
         },
         NumberEntryFailureMessages("3.5"), "Input_Q"},
        {"flow zero",
         [](UnitFanInput &in) {
             in.flow = "0";
             in.pressure = "x";
         },
         {SelectionText::FlowNotPositive},
         "Input_Q"},
        {"pressure text",
         [](UnitFanInput &in) {
             in.pressure = "abc";
             in.checkedDiameters.clear();
         },
         NumberEntryFailureMessages("abc"), "Input_P"},
        {"pressure negative",
         [](UnitFanInput &in) {
             in.pressure = "-5";
             in.checkedDiameters.clear();
         },
         {SelectionText::PressureNotPositive},
         "Input_P"},
        {"no diameter",
         [](UnitFanInput &in) {
             in.checkedDiameters.clear();
             in.checkedDucts.clear();
         },
         {UnitFanText::NoDiameterChecked},
         ""},
        {"no duct",
         [](UnitFanInput &in) {
             in.checkedDucts.clear();
             in.checkedPoles.clear();
         },
         {UnitFanText::NoDuctChecked},
         ""},
        {"no pole", [](UnitFanInput &in) { in.checkedPoles.clear(); }, {SelectionText::NoPoleChecked}, ""},
    };
    for (const auto &c : cases) {
        UnitFanInput in = handedOver();
        c.change(in);
        const auto v = ValidateUnitFan(in);
        ASSERT_FALSE(v.ok()) << c.what;
        EXPECT_EQ(v.failure.messages, c.messages) << c.what;
        EXPECT_EQ(v.failure.field, c.field) << c.what;
    }
    // The untouched input passes. The accepted settings mark the unit fan and full pressure, use a
    // tolerance of 0.01 and carry the unchecked ducts over.
    const auto v = ValidateUnitFan(handedOver());
    ASSERT_TRUE(v.ok());
    EXPECT_TRUE(v.accepted->unitFan);
    EXPECT_TRUE(v.accepted->fullPressure);
    EXPECT_DOUBLE_EQ(v.accepted->operatingTolerance, 0.01);
    EXPECT_EQ(v.accepted->uncheckedDucts, (QStringList{"500*500", "600*350"}));
}

TEST(UnitFan, AnUncheckedPoleCountAndOnlyThatOneIsLeftOut)
{
    // Removing each pole count in turn still validates and excludes exactly that one count.
    for (int poles : {2, 4, 6, 8}) {
        UnitFanInput in = handedOver();
        in.checkedPoles.removeAll(poles);
        const auto v = ValidateUnitFan(in);
        ASSERT_TRUE(v.ok()) << poles;
        EXPECT_EQ(v.accepted->excludedPoles, QSet<int>{poles}) << poles;
    }
}

TEST(UnitFan, RunTakesTheUnitsDuctFansWithLengthAndDuctVelocity)
{
    UnitFanWorld world;
    const auto v = ValidateUnitFan(handedOver());
    ASSERT_TRUE(v.ok());
    // The run uses the catalogue written by UnitFanWorld, so its status and messages depend on
    // that file.
    const SelectionOutcome o = RunUnitFanSelection(*v.accepted);
    ASSERT_EQ(o.status, CalcStatus::Done) << o.messages.join('\n').toStdString();
    // The roof fan has the same duct but is never a candidate; the others have other ducts.
    ASSERT_EQ(o.fans.size(), 1u);
    const AcceptedFan &f = o.fans[0];
    EXPECT_EQ(f.name, QStringLiteral("ТНР 5-4-3"));
    // Cell 5 holds the duct size, under the header columns checked at index 5 below.
    EXPECT_EQ(f.cells[5], QStringLiteral("500*300"));
    // Velocity Qop*1e6/(3600*A*B), 4 significant digits.
    EXPECT_EQ(f.cells[13], FormatGeneral(f.qop * 1e6 / (3600.0 * 500 * 300), 4));
    EXPECT_EQ(ChooserHeaderTop(FanFamily::General, true)[5], QStringLiteral("Размер сечения канала"));
    EXPECT_EQ(ChooserHeaderBottom(FanFamily::General, true)[5], QStringLiteral("[А*В] / (диаметр), (мм)"));

    // The working tables carry Dlina and no roof or pressurization flags.
    QString error;
    // The accepted fan is looked up by its full name in the RAZMDIAP.db working table of the work
    // folder, using the Modular layout.
    const auto stored =
        FindAcceptedFan(WorkFolder::filePath("RAZMDIAP.db"), WorkingLayout::Modular, f.name, &error);
    ASSERT_TRUE(stored.has_value()) << error.toStdString();
    // value_or(0) turns a missing Dlina into a failed comparison instead of an access to an empty
    // optional.
    EXPECT_EQ(stored->Dlina.value_or(0), 640);
    EXPECT_FALSE(WorkingTableFields(WorkingLayout::Modular).contains("Krysh"));
}

TEST(UnitFan, OperatingFlowToOneHundredthAtTheCrossing)
{
    UnitFanWorld world;
    const auto v = ValidateUnitFan(handedOver());
    ASSERT_TRUE(v.ok());
    const SelectionOutcome o = RunUnitFanSelection(*v.accepted);
    ASSERT_EQ(o.fans.size(), 1u);
    // The fixture's curve is a parabola, which the cubic stencil reproduces exactly:
    // 500*(1 - 0.8*q^2/5000^2) = (300/3000^2)*q^2.
    const double exact = std::sqrt(500.0 / (500.0 * 0.8 / 25e6 + 300.0 / 9e6));
    EXPECT_LT(std::fabs(o.fans[0].qop - exact), 0.01);
    // The general run's half-cubic-metre stop lands visibly further off on the same curve.
    const SearchBand w = SearchBand::make(3000, 300, 20);
    EXPECT_GT(std::fabs(OperatingFlow(o.fans[0].curve, w.k, w.Qmin, w.Qmax) - exact), 0.01);
}

TEST(UnitFan, NothingAcceptedKeepsTheComposition)
{
    UnitFanWorld world;
    UnitComposition unit = DocumentedUnit();
    unit.totalPressure = 5000; // far above every fixture curve
    // MakeUnitFanBlocks runs the whole selection for the unit. Here it finds nothing and reports
    // the two standard messages.
    const UnitFanBlocks b = MakeUnitFanBlocks(unit);
    EXPECT_EQ(b.status, CalcStatus::NothingFound);
    EXPECT_EQ(b.messages, (QStringList{SelectionText::NoFanAccepted1, SelectionText::NoFanAccepted2}));
    QString error;
    // Five rows are still there, so the composition table is written and kept even when no fan is
    // accepted.
    EXPECT_EQ(ReadElementsTable(&error).size(), 5u);
}

TEST(UnitFan, CommandLineBlocksForUnitsOfEachKind)
{
    UnitFanWorld world;
    const UnitFanBlocks full = MakeUnitFanBlocks(DocumentedUnit());
    ASSERT_EQ(full.status, CalcStatus::Done) << full.messages.join('\n').toStdString();
    // The text has a [Вентиляторы] block with a header line and the fan line, a blank line, then
    // [Состав] with one tab-separated line per element plus the fan. Each line ends in its
    // position number.
    const QStringList lines = full.text.split('\n');
    ASSERT_GE(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("[Вентиляторы]"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Наименование\tИст. Расход Qи (м3/час)")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\tРазмер сечения канала [А*В] / (диаметр), (мм)\t")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ТНР 5-4-3\t3184\t338\t500\t1420\t500*300\t")));
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], QStringLiteral("[Состав]"));
    EXPECT_EQ(lines[5], QStringLiteral("Теплообменник\tКВБ\tКВБ 50-30-2\t42,5\t250\t500*300\t21400\t1\t8"));
    // The ККБ keeps its empty duct as an empty field between two tabs, and position 12.
    EXPECT_EQ(lines[7], QStringLiteral("ККБ\tФреоновый\tQLA040C\t0\t0\t\t98000\t1\t12"));
    EXPECT_EQ(lines[9], QStringLiteral("Глушитель\tГП\tГП 50-30-1000\t18,5\t1000\t500*300\t14300\t2\t10"));
    // The appended fan line has resistance 0, length 640, price 31500 and position 7.
    EXPECT_EQ(lines[10], QStringLiteral("Вентилятор\tТНР\t5-4-3\t0\t640\t500*300\t31500\t1\t7"));

    // A named fan is found regardless of case: "тнр 5-4-3" selects ТНР 5-4-3.
    const UnitFanBlocks plain = MakeUnitFanBlocks(PlainUnit(), QStringLiteral("тнр 5-4-3"));
    ASSERT_EQ(plain.status, CalcStatus::Done);
    EXPECT_TRUE(
        plain.text.endsWith(QStringLiteral("[Состав]\nЖалюзи\tРН\tРН 50-30\t9\t120\t500*300\t3100\t1\t1\n"
                                           "Мягкая вставка\tВГ\tВГ 50-30\t0\t150\t500*300\t1900\t1\t11\n"
                                           "Вентилятор\tТНР\t5-4-3\t0\t640\t500*300\t31500\t1\t7\n")))
        << plain.text.toStdString();

    // Heater only and cooler only (with its ККБ): every element one line, in order, then the fan.
    UnitComposition heaterOnly = DocumentedUnit(), coolerOnly = DocumentedUnit();
    // Erasing [1, 3) drops the cooler and its ККБ; the next line drops only the heater.
    heaterOnly.elements.erase(heaterOnly.elements.begin() + 1, heaterOnly.elements.begin() + 3);
    coolerOnly.elements.erase(coolerOnly.elements.begin());
    for (const UnitComposition &unit : {heaterOnly, coolerOnly}) {
        const UnitFanBlocks b = MakeUnitFanBlocks(unit);
        ASSERT_EQ(b.status, CalcStatus::Done);
        const QStringList composition =
            b.text.section(QStringLiteral("[Состав]\n"), 1).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(composition.size(), qsizetype(unit.elements.size() + 1));
        for (int i = 0; i < int(unit.elements.size()); ++i)
            EXPECT_TRUE(
                composition[i].startsWith(unit.elements[i].name + '\t' + unit.elements[i].type + '\t'));
        EXPECT_TRUE(composition.last().startsWith(QStringLiteral("Вентилятор\tТНР\t5-4-3\t")));
    }

    // A name no catalogue fan matches refuses the blocks with a message quoting that name.
    const UnitFanBlocks unknown = MakeUnitFanBlocks(PlainUnit(), QStringLiteral("ТНР 9"));
    EXPECT_EQ(unknown.status, CalcStatus::Refused);
    EXPECT_EQ(unknown.messages, QStringList{QStringLiteral("Вентилятор \"ТНР 9\" не подобран")});
}
