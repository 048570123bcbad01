// Heater and cooler fits, duct velocity ratings and the shipped tables behind the documented values.
#include "modular/HeatExchangers.h"
#include "ModularTestSupport.h"
#include "modular/ModularUnit.h"
#include "platform/DecimalSeparator.h"

#include <cmath>

using namespace zarnik;
using zarnik::test::ShippedModularCatalogue;

namespace {

// Two ducts: index 1 is 400*200 mm (0.08 m²) and index 2 is 500*300 mm (0.15 m²). The heater rows
// in the tests below refer to them by these indices.
ModularCatalogue twoDucts()
{
    ModularCatalogue cat;
    cat.ducts = {{1, 400, 200, QStringLiteral("400*200")}, {2, 500, 300, QStringLiteral("500*300")}};
    return cat;
}

} // namespace

TEST(CoolerTest, SizedByItsOwnFlowInClassSixAsDocumented)
{
    // With a comma separator the cells read "73,6 Па" and "24,74 кВт".
    ScopedDecimalSeparator separator(QLatin1Char(','));
    // 2160 m3/h at 3 m/s needs 0.2 m2: the 0.21 m2 class 6, "60x35".
    const double area = CoolerAreaForFlow(2160);
    EXPECT_DOUBLE_EQ(area, 0.21);
    // The last field is 1 here, which gives the ЛАНФ model; 0 in the next test gives ЛАНВ with its
    // water rows. The power is the sum of the sensible and latent terms above: 12.24 + 12.50 =
    // 24.74 kW.
    const CoolerResult r = SizeCooler(ShippedModularCatalogue(), {2160, 35, 18, 80, 1}, area);
    EXPECT_EQ(r.kanalIndex, 6);
    EXPECT_EQ(r.sizeLabel, QStringLiteral("60x35"));
    // v = 2.857 m/s; sensible 12.24 kW; c = 26.7; latent 2160 * v^-0.41 * 26.7 / 3000 = 12.50 kW.
    EXPECT_NEAR(r.power, 24.740047, 1e-5);
    EXPECT_NEAR(r.airResistance, 73.603460, 1e-5);
    EXPECT_EQ(r.condensingUnit, QStringLiteral("QMA100B"));
    ASSERT_TRUE(r.cost.has_value());
    ASSERT_TRUE(r.condensingUnitPrice.has_value());
    const QStringList values = CoolerValues(r);
    EXPECT_EQ(values[0], QStringLiteral("ЛАНФ-60x35"));
    // Resistance is shown with one decimal and power with two, using the comma separator.
    EXPECT_EQ(values[1], QStringLiteral("73,6 Па"));
    EXPECT_EQ(values[2], QStringLiteral("24,74 кВт"));
    EXPECT_EQ(values[3], QString::number(*r.cost) + QStringLiteral(" руб"));
    // values[5] is the condensing unit's price. With the last field 1, the water rows 6 and 7 are
    // empty.
    EXPECT_EQ(values[5], QStringLiteral("205000 руб"));
    EXPECT_EQ(values[6], QString());
    EXPECT_EQ(values[7], QString());
}

TEST(CoolerTest, WaterCoolerAddsWaterRows)
{
    ScopedDecimalSeparator separator(QLatin1Char('.'));
    const CoolerResult r = SizeCooler(ShippedModularCatalogue(), {2160, 35, 18, 80, 0}, 0.21);
    // Latent 2160 * (35 * 1.473 - 29) / 3000 = 16.24 kW; water 143 Q + 4.7 l/h; (W/1000)^2 * 4.4 kPa.
    EXPECT_NEAR(r.power, 28.4796, 1e-9);
    // 143 * 28.4796 + 4.7 = 4077.28 l/h, shown rounded as 4077. Then 4.077² * 4.4 = 73.1 kPa.
    EXPECT_NEAR(r.waterFlow, 4077.2828, 1e-6);
    EXPECT_EQ(CoolerValues(r)[0], QStringLiteral("ЛАНВ-60x35"));
    EXPECT_EQ(CoolerValues(r)[6], QStringLiteral("4077 л/час"));
    EXPECT_EQ(CoolerValues(r)[7], QStringLiteral("73.1 кПа"));
    EXPECT_EQ(CoolerRowTitles()[7].at(0), QLatin1Char('C')); // a Latin letter, as the grid has always shown
}

TEST(CoolerTest, FreonAtZeroHumidityLosesPowerToLatentTerm)
{
    // Even an empty catalogue still sizes the cooler. 2160 * 17 / 3000 = 12.24 kW is the sensible
    // term alone for air cooled from 35 to 18, so a lower total means the latent term went below
    // zero at humidity 0.
    const CoolerResult r = SizeCooler(ModularCatalogue(), {2160, 35, 18, 0, 1}, 0.21);
    EXPECT_LT(r.power, 2160 * 17 / 3000.0);
    // Nothing in an empty catalogue: the price cells keep only their unit.
    EXPECT_EQ(CoolerValues(r)[3], QStringLiteral(" руб"));
}

TEST(CoolerTest, AreaForFlowAndCondensingUnitSteps)
{
    const struct
    {
        double flow, area;
    } areas[] = {{100, 0.08}, {864, 0.08}, {865, 0.125}, {2160, 0.21}, {4320, 0.4}, {4321, 0.5}, {1e6, 0.5}};
    // At 3 m/s, 864 m3/h needs exactly 0.08 m², so 865 steps up to 0.125. 4320 fills 0.4 exactly,
    // and 4321 and 1e6 both get 0.5.
    for (const auto &c : areas)
        EXPECT_DOUBLE_EQ(CoolerAreaForFlow(c.flow), c.area) << c.flow;
    const struct
    {
        double q;
        const char *model;
    } units[] = {{0, "QLA010C"},    {3.7, "QLA010C"}, {3.71, "QLA020B"}, {18.1, "QLA061C"},
                 {24.5, "QMA075D"}, {32, "QMA100B"},  {40, "QMA125B"},   {40.01, "QMA150C"}};
    // Each model covers powers up to its bound inclusive: 3.7 still gets QLA010C and 3.71 the next
    // one. 40 gets QMA125B and 40.01 gets QMA150C.
    for (const auto &u : units)
        EXPECT_EQ(CondensingUnitModel(u.q), QLatin1String(u.model)) << u.q;
    // Class 9 has a coefficient but no label and is never matched back.
    EXPECT_EQ(CoolerClassOfArea(0.45), 0);
    EXPECT_DOUBLE_EQ(CoolerZetaOfArea(0.45), 2.105);
    // 0.2095 still matches class 6 (0.21), but 0.2 matches no class, so only a small difference is
    // accepted.
    EXPECT_EQ(CoolerClassOfArea(0.2095), 6);
    EXPECT_EQ(CoolerClassOfArea(0.2), 0);
}

TEST(DuctRatingTest, VelocityBands)
{
    const struct
    {
        double v;
        const char *rating;
    } cases[] = {{10, "нежелательно"},  {3600e6 / (3600 * 600 * 500.0), "рекомендуемо"},
                 {4, "рекомендуемо"},   {3, "рекомендуемо"},
                 {4.5, "приемлемо"},    {2, "приемлемо"},
                 {2.99, "приемлемо"},   {5, "нежелательно"},
                 {1.99, "нежелательно"}};
    // 3600 m3/h through 600*500 mm is 3.33 m/s. The cases set the bands: 3 to 4 is recommended, 2
    // up to 3 and above 4 below 5 are acceptable, and below 2 or from 5 up is undesirable.
    for (const auto &c : cases)
        EXPECT_EQ(VelocityRating(c.v), QString::fromUtf8(c.rating)) << c.v;
}

TEST(HeaterTest, ElectricTieGoesToTheEarlierRow)
{
    ModularCatalogue cat = twoDucts();
    // 20 kW required: 15 kW and 25 kW differ by the same 5 kW; the lower class wins.
    cat.electricHeaters = {{QStringLiteral("ЭК"), QStringLiteral("ЭК-25"), 2, 25, 10, 1.8, 300, 2000},
                           {QStringLiteral("ЭК"), QStringLiteral("ЭК-15"), 1, 15, 10, 1.8, 300, 1000}};
    // From 0 to 20 degrees at 3000 m3/h, the airOutlet check below shows each kW raising 3000 m3/h
    // by one degree, so about 20 kW is wanted.
    const HeaterDuty duty{3000, 0, 20, 0, 0, 0.01};
    const auto c = SelectElectricHeater(cat, QStringLiteral("ЭК"), duty);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->model, QStringLiteral("ЭК-15"));
    // Outlet is inlet plus power divided by the flow in units of 3000 m3/h: 0 + 15 / 1 = 15.
    EXPECT_DOUBLE_EQ(c->airOutlet, 0 + 15 / (3000 / 3000.0));
    EXPECT_EQ(c->waterFlow, 0);
    // A duct too small for the flow leaves only the larger class.
    const auto big = SelectElectricHeater(cat, QStringLiteral("ЭК"), HeaterDuty{3000, 0, 20, 0, 0, 0.1});
    EXPECT_EQ(big->model, QStringLiteral("ЭК-25"));
    // A type name that no row carries yields an empty result.
    EXPECT_FALSE(SelectElectricHeater(cat, QStringLiteral("нет"), duty));
}

TEST(HeaterTest, ShortfallMarksAnOutletBelowTheRequiredAir)
{
    const struct
    {
        double outlet, required;
        bool short_;
    } cases[] = {{15, 20, true}, {19.9, 20, true}, {19.995, 20, false}, {20, 20, false}, {25, 20, false}};
    // 19.995 counts as reaching 20 while 19.9 falls short.
    for (const auto &c : cases) {
        HeaterCandidate h;
        h.airOutlet = c.outlet;
        EXPECT_EQ(!HeaterShortfall(h, c.required).isEmpty(), c.short_) << c.outlet;
    }
    HeaterCandidate h;
    h.airOutlet = 15;
    EXPECT_EQ(
        HeaterShortfall(h, 20),
        QStringLiteral("Теплообменник нагревает воздух только до 15 град. Ц, ниже требуемой температуры на "
                       "выходе 20 град. Ц."));
}

TEST(HeaterTest, WaterHeaterShortOfTransferGetsTheLargestModel)
{
    ModularCatalogue cat = twoDucts();
    WaterHeaterRow small{
        QStringLiteral("В"), QStringLiteral("В-1"), 1, 1, 0.3, 0.08, 10, 1.8, 1.85, 0.5, 200, 9000};
    WaterHeaterRow large = small;
    large.model = QStringLiteral("В-2");
    large.kanalIndex = 2;
    large.A = 2;
    // The two rows differ only in model, duct index and A, with the larger row listed first.
    cat.waterHeaters = {large, small};
    // 3500 m3/h heated from -26 to 21 is a 47-degree rise: 47 * 3500 / 2956 = 55.65 kW required,
    // with the water cooling from 80 to 40.
    const HeaterDuty duty{3500, -26, 21, 80, 40, 0.01};
    const auto c = SelectWaterHeater(cat, QStringLiteral("В"), duty);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->model, QStringLiteral("В-2"));
    EXPECT_LT(c->airOutlet, 21);
    // The water flow comes from the required power, not from the delivered one.
    EXPECT_NEAR(c->waterFlow, 870 * (47 * 3500 / 2956.0) / 40, 1e-9);
    // k grows with A and with powers of the air flow and the water flow; the delivered power is
    // 106 times k.
    const double k = 0.001 * 2 * std::pow(3500, 0.3) * std::pow(c->waterFlow, 0.08);
    EXPECT_NEAR(c->power, 106 * k, 1e-9);
    // The water outlet falls from 80 by the delivered power divided by the required power per
    // degree of water, 55.65 / 40.
    EXPECT_NEAR(c->waterOutlet, 80 - c->power / (47 * 3500 / 2956.0 / 40), 1e-9);
    // Air resistance uses the flow in thousands of m3/h, 3.5 here, raised to the 1.8th power.
    EXPECT_NEAR(c->airResistance, 10 * std::pow(3.5, 1.8), 1e-9);
    EXPECT_NEAR(c->waterResistance, 0.5 * std::pow(c->waterFlow / 100, 1.85), 1e-9);
}

TEST(HeaterTest, CandidateColumnTexts)
{
    ScopedDecimalSeparator separator(QLatin1Char(','));
    HeaterCandidate c;
    c.tip = QStringLiteral("ВНВ-3");
    c.model = QStringLiteral("ВНВ-3-70-40");
    c.waterFlow = 1210.3;
    c.airOutlet = 24.456;
    c.waterOutlet = 35.21;
    c.airResistance = 63.44;
    c.waterResistance = 7.77;
    c.power = 59.876;
    c.cost = 29600;
    const QStringList col = CandidateColumn(c, 3500, QStringLiteral("700*400"));
    // The heading wraps the type in " > " and " <", and the electric heading below adds two
    // trailing spaces.
    EXPECT_EQ(col[0], QStringLiteral(" > ВНВ-3 <"));
    EXPECT_EQ(col[1], QStringLiteral("3500 м3/час"));
    // Water flow keeps one decimal; temperature, resistance and power keep two, as in 24,46 and
    // 59,88.
    EXPECT_EQ(col[2], QStringLiteral("1210,3 кг/час"));
    EXPECT_EQ(col[3], QStringLiteral("24,46"));
    EXPECT_EQ(col[5], QStringLiteral("63,44 Па"));
    EXPECT_EQ(col[7], QStringLiteral("59,88 кВт"));
    EXPECT_EQ(col[9], QStringLiteral("700*400"));
    EXPECT_EQ(col[10], QStringLiteral("29600 руб."));
    c.tip = QStringLiteral("ЭКН");
    // With the electric type and zero water values, cells 2, 4 and 6 come out empty.
    c.waterFlow = c.waterOutlet = c.waterResistance = 0;
    const QStringList electric = CandidateColumn(c, 3500, QString());
    EXPECT_EQ(electric[0], QStringLiteral(" > ЭКН <  "));
    EXPECT_TRUE(electric[2].isEmpty() && electric[4].isEmpty() && electric[6].isEmpty());
}
