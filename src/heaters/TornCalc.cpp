/*
 * Rates six hot-water air heating unit models against one set of room, outdoor and water
 * temperatures. ValidateTorn() parses the window's texts in a fixed order through FieldReader and
 * stops at the first refusal, which carries the field to focus. CalculateTorn() takes the required
 * power (computed heat loss less gains, or given), runs each model's heat-output iteration, and
 * derives unit count, water pressure drop, outlet air temperature and jet geometry. Any non-finite
 * or non-positive value refuses the whole run. The results are laid out as a text grid, and
 * TornReport() picks one model's column from it for the print form.
 */
#include "heaters/TornCalc.h"

#include "common/NumberEntry.h"
#include "common/NumberFormat.h"
#include "common/Str.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarnik {

namespace TornText {
const QString IndoorNotWarmer = QStringLiteral(
    "Температура воздуха внутри помещения должна быть больше чем снаружи?! Исправьте значения температур, "
    "иначе установка теплообменного элемента не имеет смысла.");
const QString WaterOutletNotLower =
    QStringLiteral("Температура воды на выходе не может быть больше или равна температуре воды на входе. "
                   "Уточните исходные данные.");
// Water no warmer than the room gives no heat, and the output iteration has no fixed point.
const QString WaterNotWarmerThanRoom =
    QStringLiteral("Температура воды на входе должна быть больше расчетной температуры внутреннего воздуха, "
                   "иначе агрегат не может нагревать помещение. Уточните исходные данные.");
// The heat-loss fit scales with (tn / -10)^-0.352, which has no value for tn >= 0.
const QString OutdoorNotFreezing =
    QStringLiteral("Теплопотери здания рассчитываются только при отрицательной расчетной температуре "
                   "наружного воздуха. Исправьте температуру или задайте необходимую мощность для нагрева.");
const QString VolumeNotPositive = QStringLiteral("Внешний объем здания должен быть больше нуля.");
const QString PowerNotPositive = QStringLiteral("Необходимая мощность для нагрева должна быть больше нуля.");
const QString GainsCoverLoss =
    QStringLiteral("Теплоприток покрывает теплопотери здания (необходимая мощность для нагрева %1 кВт): "
                   "установка агрегатов не требуется. Уточните исходные данные.");
} // namespace TornText

namespace {

constexpr double kOccupiedZone = 1.5;                  // height of the occupied zone, m
constexpr double kSpreadAngle = 1.7872171540421934868; // 102.4 degrees
constexpr double kStopDifference = 0.001;              // kW/K

// Titles of grid rows 1..24, in the same order as the column list built in CalculateTorn().
const QString kRowTitles[kTornGridRows - 1] = {
    QStringLiteral("Расчетная температура наружного воздуха, С^"),
    QStringLiteral("Расчетная температура внутреннего воздуха, С^"),
    QStringLiteral("Температура горячей воды на входе, С^"),
    QStringLiteral("Температура горячей воды на выходе, С^"),
    QStringLiteral("Начальный угол отклонения струи, ^"),
    QStringLiteral("Необходимая мощность для нагрева, кВт"),
    QStringLiteral("Тип здания"),
    QStringLiteral("Внешний объем здания, м3"),
    QStringLiteral("Суммарная мощность теплопритока, кВт"),
    QStringLiteral("Тепловая мощность агрегата, кВт"),
    QStringLiteral("Количество агрегатов, шт"),
    QStringLiteral("Расход воды через один агрегат, кг/час"),
    QStringLiteral("Гидравлическое сопротивление воздухонагревателя, кПа"),
    QStringLiteral("Минимальная установочная высота Hmin, м"),
    QStringLiteral("Максимальная граница струи Xmax, м"),
    QStringLiteral("Минимальная граница струи Xmin, м"),
    QStringLiteral("Ориентировочная площадь, охватываемая струей F, м2"),
    QStringLiteral("Расход воздуха, м3/ч"),
    QStringLiteral("Мощность электродвигателя, кВт"),
    QStringLiteral("Размер (ширина*высота*глубина), мм"),
    QStringLiteral("Сечение теплообменника"),
    QStringLiteral("Электропитание"),
    QStringLiteral("Звуковая мощность, дBA"),
    QStringLiteral("Цена одного агрегата с НДС, руб"),
};

// The same rows as kRowTitles for the print form, each ending in a colon and a few worded
// differently.
const QString kReportCaptions[kTornGridRows - 1] = {
    QStringLiteral("Расчетная температура наружного воздуха, С^:"),
    QStringLiteral("Расчетная температура внутреннего воздуха, С^:"),
    QStringLiteral("Температура горячей воды на входе, С^:"),
    QStringLiteral("Температура горячей воды на выходе, С^:"),
    QStringLiteral("Начальный угол отклонения струи, ^:"),
    QStringLiteral("Необходимая мощность для нагрева, кВт:"),
    QStringLiteral("Тип здания:"),
    QStringLiteral("Внешний объем здания, м3:"),
    QStringLiteral("Суммарная мощность теплопритока, кВт:"),
    QStringLiteral("Тепловая мощность агрегата, кВт:"),
    QStringLiteral("Количество агрегатов, шт:"),
    QStringLiteral("Расход воды через один агрегат, кг/час:"),
    QStringLiteral("Гидравлическое сопротивление воздухонагревателя, кПа:"),
    QStringLiteral("Минимальная установочная высота, м:"),
    QStringLiteral("Максимальная граница струи Xmax, м:"),
    QStringLiteral("Минимальная граница струи Xmin, м:"),
    QStringLiteral("Ориентировочная площадь, охватываемая струей F, м2:"),
    QStringLiteral("Расход воздуха (не менее):"),
    QStringLiteral("Мощность электродвигателя, кВт:"),
    QStringLiteral("Размер (ширина*высота*глубина), мм:"),
    QStringLiteral("Сечение теплообменника:"),
    QStringLiteral("Электропитание:"),
    QStringLiteral("Звуковая мощность, дBA:"),
    QStringLiteral("Цена одного агрегата с НДС:"),
};

QString general4(double x)
{
    return FormatGeneral(x, 4);
}

// Used both as the grid's column header and in refusal messages. The index must lie in 0..5.
QString modelHeading(int index)
{
    return QStringLiteral("ТОРН ") + TornModels()[size_t(index)].name;
}

// Reads the fields in order; the first failure is kept and every later step is skipped.
class FieldReader
{
public:
    explicit FieldReader(Validated<TornAccepted> &out) : m_out(out) {}
    // A failure is present exactly when it has messages, so refuse() must never be given an empty
    // list.
    bool failed() const { return !m_out.failure.messages.isEmpty(); }
    // Leaves target unchanged on failure or when an earlier field already failed, so every later
    // field keeps its default 0.
    void number(const QString &text, const char *field, double &target)
    {
        if (failed())
            return;
        const std::optional<double> v = ParseNumber(text);
        if (!v)
            return refuse(NumberEntryFailureMessages(text), field);
        target = *v;
    }
    // refused is the condition for refusal, not for acceptance. A check with no field records an
    // empty field name.
    void check(bool refused, const QString &message, const char *field = nullptr)
    {
        if (!failed() && refused)
            refuse({message}, field);
    }
    void refuse(const QStringList &messages, const char *field)
    {
        m_out.failure = {messages, field ? QString::fromLatin1(field) : QString()};
    }

private:
    Validated<TornAccepted> &m_out;
};

} // namespace

QStringList TornBuildingTypeNames()
{
    return {QStringLiteral("С большой поверхностью остекления (тип 1)"),
            QStringLiteral("Обычные здания (тип 2)"),
            QStringLiteral("Здания с улучшенной теплоизоляцией (тип 3)")};
}

QStringList TornJetAngleNames()
{
    return {QStringLiteral("0"), QStringLiteral("-30"), QStringLiteral("-45"), QStringLiteral("-60"),
            QStringLiteral("-90")};
}

QStringList TornPowerChoiceNames()
{
    return {QStringLiteral("Расчитать"), QStringLiteral("Задать")};
}

double TornJetAngle(int index)
{
    static const double angles[] = {0, -30, -45, -60, -90};
    return angles[std::clamp(index, 0, 4)];
}

const std::array<TornModel, kTornModelCount> &TornModels()
{
    static const QString small = QStringLiteral("683*480*400"), medium = QStringLiteral("833*540*462"),
                         large = QStringLiteral("1273*610*515");
    static const QString single = QStringLiteral("1*220"), three = QStringLiteral("3*380(1*220)");
    static const std::array<TornModel, kTornModelCount> models = {{
        {QStringLiteral("1-2"), 2000, 0.55, 0.64, 0.185, 0.208, 1.93, 0.258, 0.35, 0.11, 69, 23280, small,
         QStringLiteral("60*35"), single},
        {QStringLiteral("1-3"), 1800, 1.19, 0.57, 0.185, 0.095, 1.94, 0.258, 0.35, 0.11, 69, 25060, small,
         QStringLiteral("60*35"), single},
        {QStringLiteral("2-2"), 3000, 1.45, 0.47, 0.25, 0.094, 1.95, 0.298, 0.4, 0.22, 72, 25470, medium,
         QStringLiteral("70*40"), three},
        {QStringLiteral("2-3"), 2600, 1.47, 0.53, 0.22, 0.054, 1.95, 0.298, 0.4, 0.22, 72, 28350, medium,
         QStringLiteral("70*40"), three},
        {QStringLiteral("3-2"), 5000, 1.99, 0.49, 0.2, 0.034, 1.95, 0.4, 0.5, 0.25, 75, 33540, large,
         QStringLiteral("100*50"), three},
        {QStringLiteral("3-3"), 4600, 1.46, 0.55, 0.21, 0.017, 1.96, 0.4, 0.5, 0.25, 75, 37700, large,
         QStringLiteral("100*50"), three},
    }};
    return models;
}

Validated<TornAccepted> ValidateTorn(const TornInput &in)
{
    Validated<TornAccepted> out;
    TornAccepted a;
    // Out-of-range choices are clamped rather than refused.
    a.buildingType = std::clamp(in.buildingType, 0, kTornBuildingTypes - 1);
    a.angle = std::clamp(in.angle, 0, int(TornJetAngleNames().size()) - 1);
    a.powerGiven = in.powerChoice == kTornPowerGiven;
    FieldReader r(out);
    r.number(in.tv, "Input_tv", a.tv);
    r.number(in.tn, "Input_tn", a.tn);
    r.number(in.tw1, "Input_tw1", a.tw1);
    r.number(in.tw2, "Input_tw2", a.tw2);
    // Only the fields of the chosen power mode are read; the others stay 0 in TornAccepted.
    if (a.powerGiven) {
        r.number(in.Q, "Input_Q", a.Q);
    } else {
        r.number(in.V, "Input_V", a.V);
        r.number(in.Qp, "Input_Qp", a.Qp);
    }
    r.check(a.tn >= a.tv, TornText::IndoorNotWarmer);
    r.check(a.tw2 >= a.tw1, TornText::WaterOutletNotLower, "Input_tw1");
    // This check also guarantees tw1 - tv > 0, a divisor in TornIterateHeatOutput(), just as the
    // previous check keeps tw1 - tw2 > 0.
    r.check(a.tw1 <= a.tv, TornText::WaterNotWarmerThanRoom, "Input_tw1");
    if (a.powerGiven) {
        r.check(!(a.Q > 0), TornText::PowerNotPositive, "Input_Q");
    } else {
        r.check(a.tn >= 0, TornText::OutdoorNotFreezing, "Input_tn");
        r.check(!(a.V > 0), TornText::VolumeNotPositive, "Input_V");
        // Runs only once every earlier check has passed, so the formula gets tn < 0 and V > 0. A
        // required power that is not finite passes here and is refused by CalculateTorn() instead.
        if (!r.failed()) {
            const double required = TornRequiredPower(a);
            if (std::isfinite(required))
                r.check(required <= 0, TornText::GainsCoverLoss.arg(general4(required)), "Input_Qp");
        }
    }
    if (r.failed())
        return out;
    return Validated<TornAccepted>::accept(a);
}

TornHeatOutput TornIterateHeatOutput(const TornModel &model, int index, double tv, double tw1, double tw2)
{
    TornHeatOutput out;
    double Q = model.L * (index < 3 ? 25.0 : 35.0) / 3000.0;
    double W = 0;
    double kRequired = 0, kCalculated = 1000;
    int steps = 0;
    for (;;) {
        const double difference = std::fabs(kRequired - kCalculated);
        // A difference that is not a number would end a plain comparison as if settled.
        if (!std::isfinite(difference))
            return out;
        if (difference <= kStopDifference)
            break;
        // The limit is checked before the increment, so at most kTornIterationLimit steps run; an
        // unsettled result keeps Q, W and iterations at 0.
        if (steps == kTornIterationLimit)
            return out;
        ++steps;
        W = 900.0 * Q / (tw1 - tw2);
        kRequired = Q / (tw1 - tv);
        kCalculated = model.c * std::pow(model.L, model.xL) * std::pow(W, model.xW) / 1000.0;
        Q = (tw1 - tv) * kCalculated;
    }
    // W comes from the Q of the last step's start, while Q has already been updated from
    // kCalculated; they are one half-step apart.
    out.settled = true;
    out.Q = Q;
    out.W = W;
    out.iterations = steps;
    return out;
}

// With the defaults (type 0, V 1000, tn -20, tv 20, Qp 20): V^-0.263 is 0.1626 and 2^-0.352 is
// 0.7837, so q = 9.26 * 0.1626 * 0.7837 = 1.18, and the result is 1.18 * 1000 * 40 / 1000 - 20 =
// 27.2 kW.
double TornRequiredPower(const TornAccepted &a)
{
    if (a.powerGiven)
        return a.Q;
    static const double factor[] = {9.26, 8.85, 8.07};
    static const double exponent[] = {-0.263, -0.285, -0.3};
    const int t = std::clamp(a.buildingType, 0, kTornBuildingTypes - 1);
    const double q = factor[t] * std::pow(a.V, exponent[t]) * std::pow(a.tn / -10.0, -0.352);
    return q * a.V * (a.tv - a.tn) / 1000.0 - a.Qp;
}

Validated<TornResult> CalculateTorn(const TornAccepted &a)
{
    TornResult result;
    result.requiredPower = TornRequiredPower(a);
    // The negated comparison also refuses a NaN required power.
    if (!std::isfinite(result.requiredPower) || !(result.requiredPower > 0))
        return Validated<TornResult>::refuse(
            {QStringLiteral("Необходимая мощность для нагрева не может быть рассчитана по этим данным. "
                            "Уточните исходные данные.")});
    const double alpha0 = TornJetAngle(a.angle);
    const bool vertical = alpha0 == -90;
    // Turns the jet angle into the angle used by the trajectory: 0 gives -90 degrees, -30 gives
    // -60, and -90 gives 0, the case handled apart as vertical.
    const double phi = -(alpha0 + 90) * std::numbers::pi / 180;
    for (int i = 0; i < kTornModelCount; ++i) {
        const TornModel &m = TornModels()[size_t(i)];
        const QString heading = modelHeading(i);
        const TornHeatOutput heat = TornIterateHeatOutput(m, i, a.tv, a.tw1, a.tw2);
        if (!heat.settled)
            return Validated<TornResult>::refuse(
                {QStringLiteral("Расчет тепловой мощности агрегата %1 не сходится за %2 шагов. "
                                "Уточните исходные данные.")
                     .arg(heading)
                     .arg(kTornIterationLimit)});
        TornUnitResult &u = result.units[size_t(i)];
        u.Q = heat.Q;
        u.W = heat.W;
        u.iterations = heat.iterations;
        u.dPw = m.cP * std::pow(u.W / 100.0, m.xP);
        // tout is the outlet air temperature: the heat of one unit spread over its air flow, added
        // to the room temperature.
        u.tout = Quotient(u.Q * 3000.0, m.L) + a.tv;
        // Rounds up so the units together cover the need: 27.2 kW at 10 kW per unit gives 2.72 and
        // so 3 units.
        u.n = std::ceil(Quotient(result.requiredPower, u.Q));

        // Outlet velocity in m/s from the flow in m3/h and the outlet circle; for model 1-2 this
        // is 2000 / 3600 / (pi * 0.258^2), about 2.66.
        const double U0 = m.L / 3600.0 / (std::numbers::pi * m.r0 * m.r0);
        const double Ar = Quotient(Quotient(m.r0 * 9.81 * (u.tout - a.tv), a.tv + 273), U0 * U0);
        const double s = std::sqrt(Quotient(a.tv + 273, u.tout + 273));
        const double A = 0.096 * Ar;
        // For every non-vertical angle phi lies between -pi/2 and -pi/6, so k is negative and -s *
        // k is positive whenever A is.
        const double k = std::sin(phi);
        if (vertical) {
            // A jet blown straight down has no horizontal throw: it reaches the floor under the
            // unit, so both bounds and the width it spreads to are zero.
            u.Hmin = kOccupiedZone;
            u.Xmax = u.Xmin = u.b = u.F = 0;
        } else {
            const double xStar = std::sqrt(Quotient(-s * k, A));
            const double yStar = Quotient(A * xStar * xStar * xStar, 3 * s) + k * xStar;
            const double yMin = yStar * m.r0;
            u.Hmin = kOccupiedZone - yMin - 0.5 * m.h;
            const double drop = u.Hmin + m.h - kOccupiedZone;
            u.Xmax = std::fabs(Quotient(drop, std::tan(std::fabs(phi) + kSpreadAngle)));
            u.Xmin = std::fabs(Quotient(drop, std::tan(std::fabs(phi) - kSpreadAngle)));
            u.b = 0.22 * xStar * m.r0;
            // A level jet spreads symmetrically: its two bounds are equal and the difference of
            // the two tangents is only rounding noise.
            u.F = alpha0 == 0 ? 0.0 : (u.Xmax - u.Xmin) * u.b;
        }
        // Every unit value is tested here, so a NaN or infinity from any branch above refuses the
        // run and names the quantity rather than reaching the grid.
        const struct
        {
            double value;
            const char *name;
        } checks[] = {{u.Q, "Q"},       {u.W, "W"},       {u.dPw, "dPw"},   {u.tout, "tout"}, {u.n, "n"},
                      {u.Hmin, "Hmin"}, {u.Xmax, "Xmax"}, {u.Xmin, "Xmin"}, {u.b, "b"},       {u.F, "F"}};
        for (const auto &c : checks) {
            if (!std::isfinite(c.value))
                return Validated<TornResult>::refuse(
                    {QStringLiteral("Расчет агрегата %1 не дает числового значения величины %2. "
                                    "Уточните исходные данные.")
                         .arg(heading, QString::fromLatin1(c.name))});
        }
        if (!(u.Q > 0) || u.n < 1)
            return Validated<TornResult>::refuse(
                {QStringLiteral("Расчет агрегата %1 не дает положительной тепловой мощности. "
                                "Уточните исходные данные.")
                     .arg(heading)});
    }

    // Row 0 holds an empty corner and the six model headings; each later row holds its title and
    // then one value per model, which gives the 7 columns.
    std::vector<QStringList> &g = result.grid;
    g.assign(kTornGridRows, QStringList());
    g[0] << QString();
    for (int i = 0; i < kTornModelCount; ++i)
        g[0] << modelHeading(i);
    for (int r = 1; r < kTornGridRows; ++r)
        g[size_t(r)] << kRowTitles[r - 1];
    for (int i = 0; i < kTornModelCount; ++i) {
        const TornModel &m = TornModels()[size_t(i)];
        const TornUnitResult &u = result.units[size_t(i)];
        const QStringList column = {
            general4(a.tn),
            general4(a.tv),
            general4(a.tw1),
            general4(a.tw2),
            general4(alpha0),
            general4(result.requiredPower),
            QStringLiteral("Тип ") + QString::number(a.buildingType + 1),
            FormatGeneral(a.powerGiven ? 0.0 : a.V, 10),
            general4(a.powerGiven ? 0.0 : a.Qp),
            general4(u.Q),
            general4(u.n),
            general4(u.W),
            general4(u.dPw),
            general4(u.Hmin),
            general4(u.Xmax),
            general4(u.Xmin),
            general4(u.F),
            general4(m.L),
            general4(m.motorPower),
            m.size,
            m.exchangerSection,
            m.supply,
            general4(m.soundPower),
            FormatRounded(m.price),
        };
        for (int r = 1; r < kTornGridRows; ++r)
            g[size_t(r)] << column[r - 1];
    }
    return Validated<TornResult>::accept(std::move(result));
}

Validated<TornResult> RunTorn(const TornInput &in)
{
    const Validated<TornAccepted> accepted = ValidateTorn(in);
    if (!accepted.ok())
        return Validated<TornResult>::refuse(accepted.failure.messages, accepted.failure.field);
    return CalculateTorn(*accepted.accepted);
}

QStringList TornRowTitles()
{
    return QStringList(std::begin(kRowTitles), std::end(kRowTitles));
}

QStringList TornReportCaptions()
{
    return QStringList(std::begin(kReportCaptions), std::end(kReportCaptions));
}

// The column is clamped to 1..6. A result whose grid does not have 25 rows gives back only the
// trimmed project name. The total multiplies the unit count by the model's price before rounding.
TornReportData TornReport(const QString &projectName, const TornResult &result, int column)
{
    TornReportData d;
    d.projectName = TrimBlanks(projectName);
    column = std::clamp(column, 1, kTornModelCount);
    if (result.grid.size() != size_t(kTornGridRows))
        return d;
    d.modelHeading = result.grid[0].value(column);
    for (int r = 1; r < kTornGridRows; ++r)
        d.values << result.grid[size_t(r)].value(column);
    const TornUnitResult &u = result.units[size_t(column - 1)];
    d.total = QStringLiteral("Итого c НДС: ") + FormatRounded(u.n * TornModels()[size_t(column - 1)].price) +
              QStringLiteral(" руб.");
    return d;
}

} // namespace zarnik
