/*
 * Selects heaters and sizes coolers for the modular units and turns the results into table column
 * texts. Heater selection filters the catalogue rows of one type and orders them by duct class,
 * then model. Water heaters take the first row that fits the duct and meets the needed transfer;
 * electric heaters take the fitting row with power closest to the need. Both fall back to the last
 * row. Cooler sizing maps a duct area to a standard cooler class. It computes power and
 * resistances from empirical fits, then looks up length, cost and condensing-unit price in the
 * catalogue. HeaterShortfall and the column functions only format what selection produced.
 */
#include "modular/HeatExchangers.h"

#include "common/NumberFormat.h"
#include "platform/DecimalSeparator.h"

#include <algorithm>
#include <cmath>

namespace zarnik {

namespace {

// Smaller duct classes come first, so the first acceptable row is the smallest. The sort is
// stable, so rows with equal class and model keep their table order.
template<class Row> std::vector<Row> rowsOfType(const std::vector<Row> &table, const QString &type)
{
    std::vector<Row> rows;
    for (const Row &row : table) {
        if (row.tip == type)
            rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row &x, const Row &y) {
        if (x.kanalIndex != y.kanalIndex)
            return x.kanalIndex < y.kanalIndex;
        return x.model < y.model;
    });
    return rows;
}

// Whether the duct of a class offers at least `area` m2; a class missing from the duct table
// offers nothing.
bool ductFits(const ModularCatalogue &cat, int kanalIndex, double area)
{
    const DuctRow *duct = cat.duct(kanalIndex);
    // The duct sides are in mm, so the product times 1e-6 is m²: 500×300 gives 0.15.
    return duct && double(duct->a) * double(duct->b) * 1e-6 >= area;
}

} // namespace

std::vector<WaterHeaterRow> WaterHeaterRows(const ModularCatalogue &cat, const QString &type)
{
    return rowsOfType(cat.waterHeaters, type);
}

std::vector<ElectricHeaterRow> ElectricHeaterRows(const ModularCatalogue &cat, const QString &type)
{
    return rowsOfType(cat.electricHeaters, type);
}

std::optional<HeaterCandidate> SelectWaterHeater(const ModularCatalogue &cat, const QString &type,
                                                 const HeaterDuty &d)
{
    const std::vector<WaterHeaterRow> rows = WaterHeaterRows(cat, type);
    if (rows.empty())
        return std::nullopt;
    // With G = 3000, tv1 = −20 and tv2 = 20, the required power is 40 × 3000 / 2956 ≈ 40.6 kW.
    const double requiredPower = (d.tv2 - d.tv1) * d.G / 2956.0;
    // With tj1 = 95 and tj2 = 70 this is 40.6 / 25 ≈ 1.62 kW per kelvin of water cooling. The
    // water flow below is 870 × 1.62 ≈ 1413 kg/h.
    const double waterPerKelvin = requiredPower / (d.tj1 - d.tj2);
    const double waterFlow = 870.0 * waterPerKelvin;
    // This is transfer per kelvin between the inlet water and the inlet air: 40.6 / 115 ≈ 0.353 in
    // the example. The fit below is compared against it.
    const double requiredTransfer = requiredPower / (d.tj1 - d.tv1);
    auto transfer = [&](const WaterHeaterRow &row) {
        return 0.001 * row.A * std::pow(d.G, row.M) * std::pow(waterFlow, row.H);
    };
    // Without a model that meets both the duct and the transfer, the largest one is offered.
    const WaterHeaterRow *chosen = &rows.back();
    for (const WaterHeaterRow &row : rows) {
        // A row is accepted when its transfer falls short by less than 0.001.
        if (ductFits(cat, row.kanalIndex, d.requiredArea) && transfer(row) - requiredTransfer >= -0.001) {
            chosen = &row;
            break;
        }
    }
    // The power comes from the chosen row's own transfer, so it can exceed the need and push the
    // outlet air above tv2. When the fallback row falls short, the outlet stays below tv2 and
    // HeaterShortfall notes it.
    const double power = (d.tj1 - d.tv1) * transfer(*chosen);
    HeaterCandidate c;
    c.used = true;
    c.tip = chosen->tip;
    c.model = chosen->model;
    c.kanalIndex = chosen->kanalIndex;
    c.power = power;
    // This inverts the required-power formula. When the power exactly matches the requirement, the
    // result is tv2.
    c.airOutlet = d.tv1 + power / (d.G / 2956.0);
    // The water flow was fixed from the required power. When the actual power differs, the water
    // outlet moves away from tj2 in proportion.
    c.waterOutlet = d.tj1 - power / waterPerKelvin;
    // The resistance fits take the air flow in thousands of m³/h and the water flow in hundreds of
    // kg/h.
    c.airResistance = chosen->B * std::pow(d.G / 1000.0, chosen->n);
    c.waterResistance = chosen->C * std::pow(waterFlow / 100.0, chosen->K);
    c.waterFlow = waterFlow;
    c.length = chosen->length;
    c.cost = chosen->cost;
    return c;
}

std::optional<HeaterCandidate> SelectElectricHeater(const ModularCatalogue &cat, const QString &type,
                                                    const HeaterDuty &d)
{
    const std::vector<ElectricHeaterRow> rows = ElectricHeaterRows(cat, type);
    if (rows.empty())
        return std::nullopt;
    // Electric heaters use 3000 where water heaters use 2956, both here and in the outlet
    // temperature below.
    const double requiredPower = (d.tv2 - d.tv1) * d.G / 3000.0;
    const ElectricHeaterRow *chosen = &rows.back();
    double best = 0;
    bool found = false;
    for (const ElectricHeaterRow &row : rows) {
        // Rows whose duct is too small are never chosen. If none fits, the last row of the type
        // stays chosen.
        if (!ductFits(cat, row.kanalIndex, d.requiredArea))
            continue;
        const double difference = std::fabs(requiredPower - row.power);
        // On equal differences the earlier row (lower class, then lower model) stays.
        if (!found || difference < best) {
            chosen = &row;
            best = difference;
            found = true;
        }
    }
    HeaterCandidate c;
    c.used = true;
    c.electric = true;
    c.tip = chosen->tip;
    c.model = chosen->model;
    c.kanalIndex = chosen->kanalIndex;
    c.power = chosen->power;
    // The chosen power can be above or below the need, so the outlet can land on either side of
    // tv2.
    c.airOutlet = d.tv1 + chosen->power / (d.G / 3000.0);
    c.airResistance = chosen->B * std::pow(d.G / 1000.0, chosen->n);
    c.length = chosen->length;
    c.cost = chosen->cost;
    return c;
}

QString HeaterShortfall(const HeaterCandidate &c, double requiredOutlet)
{
    // The water heaters accept a transfer a thousandth short of the need; that is not a shortfall.
    if (!(c.airOutlet < requiredOutlet - 0.01))
        return {};
    return QStringLiteral("Теплообменник нагревает воздух только до ") + FormatGeneral(c.airOutlet, 4) +
           QStringLiteral(" град. Ц, ниже требуемой температуры на выходе ") +
           FormatGeneral(requiredOutlet, 4) + QStringLiteral(" град. Ц.");
}

QStringList CandidateRowTitles()
{
    return {QStringLiteral("Щелкните для выбора модели теплообменника ->"),
            QStringLiteral("Расход воздуха (заданный), Qв: м3/час"),
            QStringLiteral("Расход воды (расчетный), Gж: кг/час"),
            QStringLiteral("Температура воздуха на выходе (расчетная): град. Ц"),
            QStringLiteral("Температура горячей воды на выходе (расчетная): град. Ц"),
            QStringLiteral("Сопротивление воздуху: Па"),
            QStringLiteral("Сопротивление воде: кПа"),
            QStringLiteral("Тепловая мощность: кВт"),
            QStringLiteral("Подобранная модель теплообменника:"),
            QStringLiteral("Размер сечения канала, A*B:  [мм*мм]"),
            QStringLiteral("Стоимость теплообменного элемента: руб. (с НДС)")};
}

QStringList CandidateColumn(const HeaterCandidate &c, double G, const QString &ductSection)
{
    QStringList col;
    // The title is padded with spaces and cut to exactly 10 characters. A tip "AB" gives " > AB <
    // ", while a long tip loses its closing " <".
    col << (QStringLiteral(" > ") + c.tip + QStringLiteral(" <") + QString(14, QLatin1Char(' '))).left(10);
    col << FormatGeneral(G, 5) + QStringLiteral(" м3/час");
    // A zero water flow, outlet or resistance marks an electric heater, and its cell is left
    // blank.
    col << (c.waterFlow > 0 ? FormatGeneral(c.waterFlow, 5) + QStringLiteral(" кг/час") : QString());
    col << FormatGeneral(c.airOutlet, 4);
    col << (c.waterOutlet > 0 ? FormatGeneral(c.waterOutlet, 4) : QString());
    col << FormatGeneral(c.airResistance, 4) + QStringLiteral(" Па");
    col << (c.waterResistance > 0 ? FormatGeneral(c.waterResistance, 4) + QStringLiteral(" кПа") : QString());
    col << FormatGeneral(c.power, 4) + QStringLiteral(" кВт");
    col << c.model;
    col << ductSection;
    col << QString::number(c.cost) + QStringLiteral(" руб.");
    return col;
}

const std::vector<CoolerClass> &CoolerClasses()
{
    // Each entry holds duct class, area in m², size label and water-side zeta. Class 9 has no
    // label.
    static const std::vector<CoolerClass> classes = {
        {2, 0.08, QStringLiteral("40x20"), 11.4},  {3, 0.125, QStringLiteral("50x25"), 7.4},
        {4, 0.15, QStringLiteral("50x30"), 5.3},   {5, 0.18, QStringLiteral("60x30"), 5.9},
        {6, 0.21, QStringLiteral("60x35"), 4.4},   {7, 0.28, QStringLiteral("70x40"), 3.4},
        {8, 0.4, QStringLiteral("80x50"), 2.27},   {9, 0.45, QString(), 2.105},
        {10, 0.5, QStringLiteral("100x50"), 2.06},
    };
    return classes;
}

namespace {
const CoolerClass *classOfArea(double area, bool includeUnlabelled)
{
    for (const CoolerClass &c : CoolerClasses()) {
        // Unlabelled classes are skipped for the class and label lookups but kept for zeta. So
        // area 0.45 gives class 0 and an empty label, but zeta 2.105.
        if (!includeUnlabelled && c.label.isEmpty())
            continue;
        // Areas are compared within 0.001 m², so values computed from mm sides still match.
        if (std::fabs(area - c.area) < 0.001)
            return &c;
    }
    return nullptr;
}
} // namespace

int CoolerClassOfArea(double area)
{
    const CoolerClass *c = classOfArea(area, false);
    return c ? c->kanalIndex : 0;
}

QString CoolerLabelOfArea(double area)
{
    const CoolerClass *c = classOfArea(area, false);
    return c ? c->label : QString();
}

double CoolerZetaOfArea(double area)
{
    const CoolerClass *c = classOfArea(area, true);
    return c ? c->zeta : 0.0;
}

double CoolerAreaForFlow(double coolerFlow)
{
    // The needed area is for 3 m/s. 2000 m³/h needs 0.185 m² and gets 0.21. 5000 m³/h needs 0.463
    // m², which is above 0.4, so it gets 0.5; 0.45 is not offered.
    const double needed = coolerFlow / 3600.0 / 3.0;
    for (double area : {0.08, 0.125, 0.15, 0.18, 0.21, 0.28, 0.4}) {
        if (area >= needed)
            return area;
    }
    return 0.5;
}

QString CondensingUnitModel(double q)
{
    struct Step
    {
        double upTo;
        const char *model;
    };
    static const Step steps[] = {{3.7, "QLA010C"},  {5.9, "QLA020B"},  {7.5, "QLA025B"},  {9.1, "QLA030B"},
                                 {12.3, "QLA040C"}, {14.9, "QLA050C"}, {18.1, "QLA061C"}, {24.5, "QMA075D"},
                                 {32, "QMA100B"},   {40, "QMA125B"}};
    // The first step whose upper bound covers q wins: q = 10 gives QLA040C because 9.1 < 10 ≤
    // 12.3. Anything above 40 gets QMA150C.
    for (const Step &s : steps) {
        if (q <= s.upTo)
            return QLatin1String(s.model);
    }
    return QStringLiteral("QMA150C");
}

double DuctClassArea(const ModularCatalogue &cat, int kanalIndex)
{
    // The standard class area takes precedence over the duct table, so class 9 is always 0.45
    // here.
    for (const CoolerClass &c : CoolerClasses()) {
        if (c.kanalIndex == kanalIndex)
            return c.area;
    }
    const DuctRow *duct = cat.duct(kanalIndex);
    return duct ? double(duct->a) * double(duct->b) * 1e-6 : 0.0;
}

CoolerResult SizeCooler(const ModularCatalogue &cat, const CoolerDuty &d, double area)
{
    CoolerResult r;
    r.sized = true;
    r.type = d.type;
    r.area = area;
    // v is the face velocity in m/s: 3600 m³/h through 0.4 m² gives 2.5 m/s.
    const double v = d.flow / 3600.0 / area;
    const double sensible = d.flow * (d.t1 - d.t2) / 3000.0;
    if (d.type == 0) {
        const double a = 0.019 * d.humidity - 0.047;
        const double b = 0.275 * d.humidity + 7.0;
        const double latent = d.flow * (d.t1 * a - b) / 3000.0;
        r.power = sensible + latent;
        // Water flow is a linear fit of the total power. Its resistance uses the class zeta, so an
        // unmatched area gives zeta 0 and zero water resistance.
        r.waterFlow = 143.0 * r.power + 4.7;
        r.waterResistance = std::pow(r.waterFlow / 1000.0, 2) * CoolerZetaOfArea(area);
        r.airResistance = 10.0 * std::pow(v, 1.7);
        r.typeText = QStringLiteral("ЛАНВ");
    } else {
        const double c = d.t1 * (0.017 * d.humidity - 0.02) - 0.17 * d.humidity - 6.6;
        const double latent = d.flow * std::pow(v, -0.41) * c / 3000.0;
        r.power = sensible + latent;
        r.airResistance = 11.6 * std::pow(v, 1.76);
        r.typeText = QStringLiteral("ЛАНФ");
    }
    // An area matching no labelled class gives class 0. The cooler lookup then usually finds no
    // row, so length and cost stay empty.
    r.kanalIndex = CoolerClassOfArea(area);
    r.sizeLabel = CoolerLabelOfArea(area);
    r.condensingUnit = CondensingUnitModel(r.power);
    if (const CoolerRow *row = cat.cooler(r.typeText, r.kanalIndex)) {
        r.length = row->length;
        r.cost = row->cost;
    }
    if (const CondensingUnitRow *unit = cat.condensingUnit(r.condensingUnit))
        r.condensingUnitPrice = unit->price;
    return r;
}

QStringList CoolerRowTitles()
{
    return {
        QStringLiteral("Модель"),      QStringLiteral("Сопротивление"), QStringLiteral("Тепловая мощность"),
        QStringLiteral("Цена"),        QStringLiteral("Модель ККБ"),    QStringLiteral("Цена ККБ"),
        QStringLiteral("Расход воды"), QStringLiteral("Cопрот. воде")};
}

QStringList CoolerValues(const CoolerResult &r)
{
    const bool water = r.type == 0;
    // The value is fixed at one decimal, then the '.' is swapped for the platform's decimal
    // separator. The other cells are formatted by FormatGeneral instead.
    QString resistance = QString::number(r.waterResistance, 'f', 1);
    resistance.replace(QLatin1Char('.'), DecimalSeparator::get());
    return {r.typeText + QLatin1Char('-') + r.sizeLabel,
            FormatGeneral(r.airResistance, 4) + QStringLiteral(" Па"),
            FormatGeneral(r.power, 4) + QStringLiteral(" кВт"),
            (r.cost ? QString::number(*r.cost) : QString()) + QStringLiteral(" руб"),
            r.condensingUnit,
            (r.condensingUnitPrice ? FormatShortest(*r.condensingUnitPrice) : QString()) +
                QStringLiteral(" руб"),
            water ? FormatGeneral(r.waterFlow, 4) + QStringLiteral(" л/час") : QString(),
            water ? resistance + QStringLiteral(" кПа") : QString()};
}

} // namespace zarnik
