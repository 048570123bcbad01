/*
 * Turns the texts and item indexes a curtain window holds into the numbers the jet model takes,
 * and tells the window which groups to show for a family and heater. ValidateCurtainInput reads
 * the fields through a Reader that keeps only the first parse failure, then checks sizes, wind and
 * temperatures, and fills CurtainAccepted with JetInputs, including the heating dt that follows
 * from the heater choice. Heater item indexes differ by family: item 1 is water in every family,
 * item 2 is steam for ORM and TEL but electric for MAGR, and item 3 (electric) exists only for
 * ORM. MAGR judges the jet temperature with its own share rule; ORM and TEL use
 * JetTemperatureProblem with dt.
 */
#include "curtains/CurtainInput.h"

#include "common/NumberEntry.h"
#include "common/NumberFormat.h"

namespace zarnik {

namespace {

using Result = Validated<CurtainAccepted>;

// Collects numbers from field texts in call order; after the first unparsable text it stops
// parsing and returns 0, so the refusal names the first bad field in the order the caller reads
// them.
struct Reader
{
    std::optional<InputFailure> failure;

    double read(const QString &text, const char *field)
    {
        // The caller checks failure before using any value, so these zeros never reach a
        // calculation.
        if (failure)
            return 0;
        const std::optional<double> value = ParseNumber(text);
        if (!value) {
            // The field name passed in, such as "Input_B", travels with the messages so the
            // refusal points at that field.
            failure = InputFailure{NumberEntryFailureMessages(text), QLatin1String(field)};
            return 0;
        }
        return *value;
    }
};

// The MAGR family judges the jet temperature by its share of the way from outside to inside.
std::optional<QString> MagrJetTemperatureProblem(double tv, double tn, double tc)
{
    // g is the jet temperature's share of the way from tn to tv: tn -20, tv 20, tc 14 gives 34/40
    // = 0.85, accepted; tc 0 gives exactly 0.5 and is refused. tv equal to tn would divide by
    // zero, so the caller refuses that case before calling.
    const double g = (tc - tn) / (tv - tn);
    if (0.5 < g && g < 1)
        return std::nullopt;
    const double mean = (tn + tv) / 2;
    const QString middle =
        QStringLiteral("^С  <  Ср.темп-ра струи ") + FormatShortest(tc) + QStringLiteral("  <  ");
    // The message lists the bounds from low to high: mean to tv when the inside is warmer, tv to
    // mean otherwise.
    if (tn < tv)
        return TwoDecimals(mean) + middle + TwoDecimals(tv) + QStringLiteral("^С") + QStringLiteral("\n\n") +
               QStringLiteral(
                   "Средняя температура струи должна быть меньше температуры воздуха внутри помещения "
                   "и больше полусуммы температур наружного воздуха и воздуха внутри помещения. "
                   "Уточните исходные данные.");
    return TwoDecimals(tv) + middle + TwoDecimals(mean) + QStringLiteral("^С") + QStringLiteral("\n\n") +
           QStringLiteral("Средняя температура струи должна быть больше температуры воздуха внутри помещения "
                          "и меньше полусуммы температур наружного воздуха и воздуха внутри помещения. "
                          "Уточните исходные данные.");
}

} // namespace

CurtainInput DefaultCurtainInput(CurtainFamily family)
{
    CurtainInput in;
    // Only the placement differs; every other field keeps the struct's initialisers.
    if (family == CurtainFamily::MAGR)
        in.placement = 1;
    return in;
}

int HeaterCount(CurtainFamily family)
{
    // Item 0 is no heater in every family (ValidateCurtainInput gives it no dt), so ORM's four
    // items end with electric at 3.
    return family == CurtainFamily::ORM ? 4 : 3;
}

bool IsWaterHeater(CurtainFamily, int heater)
{
    return heater == 1;
}

bool IsSteamHeater(CurtainFamily family, int heater)
{
    // MAGR has no steam; its item 2 is electric.
    return family != CurtainFamily::MAGR && heater == 2;
}

bool IsElectricHeater(CurtainFamily family, int heater)
{
    return (family == CurtainFamily::ORM && heater == 3) || (family == CurtainFamily::MAGR && heater == 2);
}

bool ShowsPosts(const CurtainInput &in)
{
    return in.placement == 0;
}

bool ShowsRows(CurtainFamily family, const CurtainInput &in)
{
    // Rows matter only where dt depends on them: ORM and TEL water and steam heaters.
    return family != CurtainFamily::MAGR &&
           (IsWaterHeater(family, in.heater) || IsSteamHeater(family, in.heater));
}

bool ShowsWaterTemperatures(CurtainFamily family, const CurtainInput &in)
{
    return IsWaterHeater(family, in.heater);
}

bool ShowsPower(CurtainFamily family, const CurtainInput &in)
{
    // Only ORM has a power choice; MAGR's electric heater uses a fixed dt.
    return family == CurtainFamily::ORM && IsElectricHeater(family, in.heater);
}

bool ShowsSectionLimit(CurtainFamily family, const CurtainInput &in)
{
    // sectionLimited 0 is "ДА", so the limit list shows only when a limit is asked for.
    return family == CurtainFamily::TEL && in.sectionLimited == 0;
}

Validated<CurtainAccepted> ValidateCurtainInput(CurtainFamily family, const CurtainInput &in)
{
    const bool magr = family == CurtainFamily::MAGR;
    const bool water = IsWaterHeater(family, in.heater);
    Reader r;
    const double H = r.read(in.H, "Input_H");
    const double B = r.read(in.B, "Input_B");
    const double tv = r.read(in.tv, "Input_tv");
    const double tn = r.read(in.tn, "Input_tn");
    const double tc = r.read(in.tc, "Input_tc");
    double tw1 = 0, tw2 = 0, v = 0;
    // MAGR reads the wind before the water temperatures, the others after, so with two bad fields
    // the one named differs by family.
    if (magr) {
        v = r.read(in.v, "Input_v");
        if (water) {
            tw1 = r.read(in.tw1, "Input_tw1");
            tw2 = r.read(in.tw2, "Input_tw2");
        }
    } else {
        if (water) {
            tw1 = r.read(in.tw1, "Input_tw1");
            tw2 = r.read(in.tw2, "Input_tw2");
        }
        v = r.read(in.v, "Input_v");
    }
    // Parse failures are reported before any range or temperature check.
    if (r.failure)
        return Result::refuse(r.failure->messages, r.failure->field);
    // The opening and the wind keep to their spin editors' range, typed or read from a file: the
    // method's sizes and the jet path are meant for doorways, not for 1e6 m.
    const FieldRange editorRange{0, 50};
    // The non-positive case is checked before the range so it gets its own message.
    if (B <= 0)
        return Result::refuse(
            {QStringLiteral("Ширина воротного проема, B не может быть меньше или равна 0?!")},
            QStringLiteral("Input_B"));
    if (!editorRange.contains(B))
        return Result::refuse({OutOfRangeMessage(QStringLiteral("Ширина воротного проема, B:"), editorRange)},
                              QStringLiteral("Input_B"));
    if (H <= 0)
        return Result::refuse(
            {QStringLiteral("Высота воротного проема, H не может быть меньше или равна 0?!")},
            QStringLiteral("Input_H"));
    if (!editorRange.contains(H))
        return Result::refuse({OutOfRangeMessage(QStringLiteral("Высота воротного проема, H:"), editorRange)},
                              QStringLiteral("Input_H"));
    if (v < 0)
        return Result::refuse({QStringLiteral("Скорость ветра, v: не может быть меньше нуля?!")},
                              QStringLiteral("Input_v"));
    if (!editorRange.contains(v))
        return Result::refuse({OutOfRangeMessage(QStringLiteral("Скорость ветра, v:"), editorRange)},
                              QStringLiteral("Input_v"));
    // MAGR is left to its share rule; with no heater, ORM and TEL meet only JetTemperatureProblem
    // with dt 0.
    if (!magr && in.heater != 0 && tn >= tv)
        return Result::refuse({QStringLiteral("Температура воздуха внутри помещения должна быть больше чем "
                                              "снаружи?! Исправьте значения температур, иначе установка "
                                              "теплообменного элемента не имеет смысла.")},
                              QStringLiteral("Input_tn"));

    CurtainAccepted a;
    a.family = family;
    a.input = in;
    a.tw1 = tw1;
    a.tw2 = tw2;
    JetInputs &j = a.jet;
    j.B = B;
    j.H = H;
    j.tv = tv;
    j.tn = tn;
    j.tc = tc;
    j.v = v;
    j.k = BuildingCoefficient(in.buildingType);
    // Posts item 1 means two posts, each jet then covering half the width.
    if (in.placement == 1)
        j.placement = CurtainPlacement::Top;
    else
        j.placement = in.posts == 1 ? CurtainPlacement::SideTwoPost : CurtainPlacement::SideSinglePost;

    if (magr) {
        // MAGR water heating is 13% of the water's excess over the room: tw1 80, tv 20 gives 7.8
        // K; electric is a fixed 10 K; no heater leaves dt 0.
        if (water)
            j.dt = (tw1 - tv) * 0.13;
        else if (IsElectricHeater(family, in.heater))
            j.dt = 10;
        // Checked before the share rule because g divides by tv - tn.
        if (tv == tn)
            return Result::refuse({EqualTemperaturesMessage()}, QStringLiteral("Input_tn"));
        if (const auto problem = MagrJetTemperatureProblem(tv, tn, tc))
            return Result::refuse({*problem}, QStringLiteral("Input_tc"));
        // Without water both stay 0, as tw1 and tw2 were not read.
        a.mediumIn = tw1;
        a.mediumOut = tw2;
        return Result::accept(a);
    }

    const bool threeRows = in.rows == 1;
    if (water) {
        // Water heating is a quarter of the excess for two rows and 0.375 for three: tw1 80, tv 20
        // gives 15 K or 22.5 K.
        j.dt = (tw1 - tv) * (threeRows ? 0.375 : 0.25);
        a.mediumIn = tw1;
        a.mediumOut = tw2;
    } else if (IsSteamHeater(family, in.heater)) {
        // Steam uses fixed dt values and fixed medium temperatures for the report.
        j.dt = threeRows ? 30 : 20;
        a.mediumIn = 150;
        a.mediumOut = 120;
    } else if (IsElectricHeater(family, in.heater)) {
        // Power item 1 (reduced) gives 20 K, nominal 30 K.
        j.dt = in.power == 1 ? 20 : 30;
    }
    if (const auto problem = JetTemperatureProblem(tv, tn, tc, j.dt))
        return Result::refuse({*problem}, tv == tn ? QStringLiteral("Input_tn") : QStringLiteral("Input_tc"));
    // Comes after the jet check, so a jet temperature problem is reported first.
    if (water && tw2 >= tw1)
        return Result::refuse(
            {QStringLiteral("Температура воды на выходе не может быть больше или равна температуре "
                            "воды на входе. Уточните исходные данные.")},
            QStringLiteral("Input_tw1"));
    return Result::accept(a);
}

} // namespace zarnik
