/*
 * Turns the texts and ticks of a selection form into a SelectionRequest, or refuses with the
 * messages and the field to focus. It also holds the user messages and loads the series, size and
 * diameter lists from the catalogue. Checks run in a fixed order: temperature (smoke only), flow,
 * pressure, band arithmetic, sizes, then poles. Only the first failure is reported, so a bad flow
 * hides a bad pressure. The request stores the poles left unticked, not the ticked ones.
 */
#include "selection/SelectionInput.h"

#include "catalogue/CatalogueDb.h"
#include "common/NumberEntry.h"
#include "selection/SearchBand.h"

namespace zarnik {

namespace SelectionText {
const QString FlowNotPositive = QStringLiteral("Количество подаваемого воздуха должено быть больше нуля!!!");
const QString PressureNotPositive = QStringLiteral("Создаваемый напор должен быть больше нуля!!!");
const QString NoSizeChecked =
    QStringLiteral("Отметьте галочкой хотя бы один типоразмер, чтобы произвести подбор?!");
const QString NoPoleChecked = QStringLiteral(
    "Отметьте галочкой хотя бы одну! позицию Диапазопа подбора по частоте вращения рабочих колес "
    "(по полюсности электродвигателя рабочих колес)");
const QString NoSeriesChecked = QStringLiteral("Отметьте галочкой, из каких серий вентиляторов необходимо "
                                               "произвести подбор?!, или нажмите кнопку <<Выделить ВСЕ>>");
const QString NoSeriesCheckedSmoke =
    QStringLiteral("Отметьте галочкой, из каких серий вентиляторов необходимо произвести подбор?!");
const QString NoFanAccepted1 = QStringLiteral(
    "В область заданной рабочей точки с выбранным диапазоном не попала ни одна характеристика ?!");
const QString NoFanAccepted2 = QStringLiteral(
    "Измените (увеличьте) диапазон / выделите больше серий вентиляторов / обратите внимание на "
    "положение рабочей точки (Расход/Давление)?!");
const QString TooManyFans = QStringLiteral("Отобрано свыше 30 вариантов !!! Уменьшите диапазон подбора или "
                                           "количество отмеченных серий вентиляторов!");
const QString SmokeStaticNotPositive =
    QStringLiteral("Статическое давление преодалеваемое вентилятором должно быть больше нуля!!!");
const QString SmokeTotalNotPositive =
    QStringLiteral("Полное давление преодалеваемое вентилятором должно быть больше нуля!!!");
const QString FlowOutOfRange =
    QStringLiteral("Количество подаваемого воздуха слишком велико или слишком мало для расчета!!!");
const QString PressureOutOfRange =
    QStringLiteral("Давление слишком велико или слишком мало для расчета при заданном количестве воздуха!!!");
const QString TemperatureTooLow =
    QStringLiteral("Температура удаляемого дыма должна быть выше абсолютного нуля (-273 град. Цельсия)!!!");
} // namespace SelectionText

namespace {

// Reads one field by the number-entry rule; on failure the three messages of a bad entry.
std::optional<double> readField(const QString &text, const QString &field, InputFailure &failure)
{
    // failure is written only when parsing fails; on success it is left as it was.
    const auto v = ParseNumber(text);
    if (!v)
        failure = {NumberEntryFailureMessages(text), field};
    return v;
}

} // namespace

SelectionInput SelectionInput::defaults(FanFamily family)
{
    const FanFamilyProfile &p = Profile(family);
    SelectionInput in;
    in.family = family;
    in.band = p.defaultBand;
    in.fullPressureTab = p.startsOnFullPressure;
    // A new form starts with every pole of the profile ticked, the tickable ones and the fixed
    // ones alike.
    in.checkedPoles = p.poleBoxes + p.fixedPoles;
    return in;
}

Validated<SelectionRequest> ValidateSelection(const SelectionInput &in)
{
    using namespace SelectionText;
    using Result = Validated<SelectionRequest>;
    const FanFamilyProfile &profile = Profile(in.family);
    InputFailure failure;
    SelectionRequest r;
    r.kind = in.family;

    if (IsSmoke(in.family)) {
        // Read before the flow, so for smoke fans a bad temperature is the first thing reported.
        const auto t = readField(in.temperature, QStringLiteral("Input_T"), failure);
        if (!t)
            return Result::refuse(failure.messages, failure.field);
        // The density ratio 293/(T+273) has no meaning at or below absolute zero (and divides by
        // zero at -273): refuse such a temperature instead of producing infinite pressures.
        if (*t <= -273)
            return Result::refuse({TemperatureTooLow}, QStringLiteral("Input_T"));
        r.temperature = *t;
    }

    const auto q = readField(in.flow, QStringLiteral("Input_Q"), failure);
    if (!q)
        return Result::refuse(failure.messages, failure.field);
    if (*q <= 0)
        return Result::refuse({FlowNotPositive}, QStringLiteral("Input_Q"));

    const bool full = in.fullPressureTab;
    // The field name depends on both the family and the active tab, so a refusal focuses the entry
    // the user actually filled.
    const QString pField = IsSmoke(in.family)
                               ? (full ? QStringLiteral("Input_Ptotal") : QStringLiteral("Input_Pst"))
                               : (full ? QStringLiteral("Input_P") : QStringLiteral("Input_Pstat"));
    const QString pMessage = !IsSmoke(in.family) ? PressureNotPositive
                             : full              ? SmokeTotalNotPositive
                                                 : SmokeStaticNotPositive;
    // Only the active tab's pressure is read; the other tab's text is ignored even if it is not a
    // number.
    const auto p = readField(full ? in.fullPressure : in.staticPressure, pField, failure);
    if (!p)
        return Result::refuse(failure.messages, failure.field);
    if (*p <= 0)
        return Result::refuse({pMessage}, pField);
    // A duty whose system curve or band leaves the numbers the run can compute and show would give
    // infinities, or integers wrapped round to negative ones, on every row.
    switch (CheckBand(*q, *p, in.band)) {
    // A flow fault is blamed on the flow field; a pressure fault on the active pressure field,
    // since k = Pd/Qd² ties the two.
    case BandFault::Flow:
        return Result::refuse({FlowOutOfRange}, QStringLiteral("Input_Q"));
    case BandFault::Pressure:
        return Result::refuse({PressureOutOfRange}, pField);
    case BandFault::None:
        break;
    }
    // A catalogue whose rows carry no size (round smoke fans may leave A empty) has an empty size
    // list; there is then nothing to tick, and such rows are never filtered by size.
    if (in.checkedSizes.isEmpty() && !in.uncheckedSizes.isEmpty())
        return Result::refuse({NoSizeChecked});
    // At least one pole must be ticked; like the size refusal, this one names no field.
    if (in.checkedPoles.isEmpty())
        return Result::refuse({NoPoleChecked});

    r.Qd = *q;
    r.Pd = *p;
    r.band = in.band;
    r.fullPressure = full;
    r.checkedSeries = in.checkedSeries;
    // Trimmed so surrounding spaces in a size text do not make it differ from the same size
    // elsewhere.
    for (const QString &s : in.uncheckedSizes)
        r.uncheckedSizes << s.trimmed();
    // With profile poles {2, 4, 6} and only 4 ticked, excludedPoles becomes {2, 6}; a ticked pole
    // outside the profile is ignored.
    for (int poles : profile.poleBoxes + profile.fixedPoles) {
        if (!in.checkedPoles.contains(poles))
            r.excludedPoles.insert(poles);
    }
    r.singlePhase = in.singlePhase;
    r.threePhase = in.threePhase;
    // Kept as typed, cut to 15 characters, while temperature holds the parsed number.
    r.temperatureText = in.temperature.left(15);
    r.fireClass = in.fireClass;
    return Result::accept(r);
}

// error may be null. On any failure the lists come back empty, with the message or messages in
// *error.
SelectionLists LoadSelectionLists(FanFamily family, QString *error)
{
    SelectionLists lists;
    QString failure;
    QSqlDatabase db = OpenCatalogue(&failure);
    if (!db.isValid() || !db.isOpen()) {
        if (error)
            *error = failure;
        return lists;
    }
    const FanFamilyProfile &p = Profile(family);
    // Each list reports its own failure; the user sees all of them, not only the last one.
    QStringList failures;
    // Skips empty and repeated messages, and clears the text so the next list's call starts empty
    // and a message is not counted twice.
    auto note = [&](QString &text) {
        if (!text.isEmpty() && !failures.contains(text))
            failures << text;
        text.clear();
    };
    lists.series = ListSeries(db, family, p.seriesFilter, &failure);
    note(failure);
    lists.sizes = ListSizes(db, family, &failure);
    note(failure);
    lists.diameters = ListDiameters(db, family, &failure);
    note(failure);
    // One failing list empties all three, so callers never get a partial set.
    if (!failures.isEmpty()) {
        lists = SelectionLists();
        if (error)
            *error = failures.join(QLatin1Char('\n'));
    }
    return lists;
}

// Series whose davlen flag equals the tab's pressure kind are listed, in catalogue order; the
// others belong to the other tab.
QStringList TabSeries(const SelectionLists &lists, bool fullPressureTab)
{
    QStringList names;
    for (const SeriesEntry &s : lists.series) {
        if (s.davlen == fullPressureTab)
            names << s.series;
    }
    return names;
}

} // namespace zarnik
