/*
 * Builds the inputs of a modular unit's fan selection and runs it. UnitFanListsOf derives the
 * series, diameter and duct-size lists from catalogue rows, and LoadUnitFanLists does so from the
 * program's catalogue. forUnit prefills the window from a UnitComposition and those lists, and
 * ValidateUnitFan turns the inputs into a SelectionRequest or the first refusal.
 * RunUnitFanSelection runs the general selection with the unitFan flag forced on.
 */
#include "modular/UnitFan.h"

#include "catalogue/CatalogueDb.h"
#include "common/NumberEntry.h"
#include "common/NumberFormat.h"
#include "selection/SearchBand.h"
#include "selection/SelectionInput.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace zarnik {

namespace UnitFanText {
const QString NoDiameterChecked =
    QStringLiteral("Отметьте галочкой хотя бы один! диаметр колеса, чтобы произвести подбор?!");
const QString NoDuctChecked = QStringLiteral(
    "Отметьте галочкой хотя бы один! размер канала вентиляционной системы, чтобы произвести подбор?!");
const QString WindowCaption = QStringLiteral("Подбор вентилятора к модульной системе:");
} // namespace UnitFanText

namespace {

bool isDuctFan(const FanRecord &row)
{
    return !row.Krugl && !row.Krysh && !row.Podpor;
}

bool isSquare(const FanRecord &row)
{
    // The sizes are compared as trimmed text, so "500" and "0500" do not count as square.
    return row.A.trimmed() == row.B.trimmed();
}

} // namespace

UnitFanLists UnitFanListsOf(const std::vector<FanRecord> &catalogue)
{
    UnitFanLists lists;
    QHash<QString, bool> seriesSquare; // caption -> has a square row
    QStringList seriesOrder;
    QSet<QString> diameters;
    struct Duct
    {
        long long a, b;
        QString caption;
    };
    std::vector<Duct> ducts;
    QSet<QString> ductSeen;
    for (const FanRecord &row : catalogue) {
        // Diameters are gathered before the duct-fan filter, so round, roof and pressurization
        // fans contribute theirs too.
        const QString d = QString::number(row.D).left(25);
        if (!diameters.contains(d)) {
            diameters.insert(d);
            lists.diameters << d;
        }
        if (!isDuctFan(row))
            continue;
        const QString caption = row.Name.trimmed().left(25);
        // The hash both marks a series as seen and carries its square flag, which any later square
        // row can raise; seriesOrder holds each caption once.
        if (!seriesSquare.contains(caption)) {
            seriesSquare.insert(caption, false);
            seriesOrder << caption;
        }
        if (isSquare(row))
            seriesSquare[caption] = true;
        const QString duct = DuctSizeText(row);
        if (!ductSeen.contains(duct)) {
            ductSeen.insert(duct);
            // Duplicates are detected by caption text, and the first row of each caption gives the
            // numeric A and B; a non-numeric size parses to 0 and sorts first.
            ducts.push_back({row.A.trimmed().toLongLong(), row.B.trimmed().toLongLong(), duct});
        }
    }
    // QString ordering compares UTF-16 code units, not locale collation.
    std::sort(seriesOrder.begin(), seriesOrder.end());
    for (const QString &s : seriesOrder)
        lists.series.push_back({s, seriesSquare.value(s)});
    // The comparison is numeric, so 400*200, 500*250 and 500*300 come out in that order, and
    // 1000*500 comes after all of them, unlike a text sort. Equal pairs keep catalogue order.
    std::stable_sort(ducts.begin(), ducts.end(),
                     [](const Duct &x, const Duct &y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
    for (const Duct &d : ducts)
        lists.ductSizes.push_back({d.caption, d.a == d.b});
    return lists;
}

UnitFanLists LoadUnitFanLists(QString *error)
{
    QString failure;
    QSqlDatabase db = OpenCatalogue(&failure);
    // Lists are built only from an open catalogue read without a failure text; otherwise empty
    // lists are returned and the failure text is copied out.
    if (db.isValid() && db.isOpen()) {
        const std::vector<FanRecord> rows = ReadCatalogue(db, FanFamily::General, &failure);
        if (failure.isEmpty())
            return UnitFanListsOf(rows);
    }
    if (error)
        *error = failure;
    return {};
}

UnitFanInput UnitFanInput::forUnit(const UnitComposition &unit, const UnitFanLists &lists)
{
    UnitFanInput in;
    in.flow = FormatRounded(unit.flow);
    in.pressure = FormatRounded(unit.totalPressure);
    for (const UnitFanListItem &s : lists.series)
        in.checkedSeries << s.caption;
    in.checkedDiameters = lists.diameters;
    const QString own = unit.ductSize.trimmed();
    for (const UnitFanListItem &d : lists.ductSizes)
        (d.caption == own ? in.checkedDucts : in.uncheckedDucts) << d.caption;
    return in;
}

Validated<SelectionRequest> ValidateUnitFan(const UnitFanInput &in)
{
    using Result = Validated<SelectionRequest>;
    // These names tell the caller which control each refusal points at.
    const QString flowField = QStringLiteral("Input_Q"), pressureField = QStringLiteral("Input_P");
    const auto q = ParseNumber(in.flow);
    if (!q)
        return Result::refuse(NumberEntryFailureMessages(in.flow), flowField);
    if (*q <= 0)
        return Result::refuse({SelectionText::FlowNotPositive}, flowField);
    const auto p = ParseNumber(in.pressure);
    if (!p)
        return Result::refuse(NumberEntryFailureMessages(in.pressure), pressureField);
    if (*p <= 0)
        return Result::refuse({SelectionText::PressureNotPositive}, pressureField);
    // A duty the run's arithmetic cannot carry is refused as in every selection window.
    switch (CheckBand(*q, *p, in.band)) {
    case BandFault::Flow:
        return Result::refuse({SelectionText::FlowOutOfRange}, flowField);
    case BandFault::Pressure:
        return Result::refuse({SelectionText::PressureOutOfRange}, pressureField);
    case BandFault::None:
        break;
    }
    // Checks run in a fixed order (flow, pressure, band, diameters, ducts, poles), and only the
    // first failure is returned.
    if (in.checkedDiameters.isEmpty())
        return Result::refuse({UnitFanText::NoDiameterChecked});
    if (in.checkedDucts.isEmpty())
        return Result::refuse({UnitFanText::NoDuctChecked});
    if (in.checkedPoles.isEmpty())
        return Result::refuse({SelectionText::NoPoleChecked});

    SelectionRequest r;
    r.kind = FanFamily::General;
    r.unitFan = true;
    r.operatingTolerance = 0.01;
    r.fullPressure = true; // the unit asks its fan for full pressure
    r.Qd = *q;
    r.Pd = *p;
    r.band = in.band;
    // The request carries the checked series but only the unchecked diameters and ducts, as
    // exclusions.
    r.checkedSeries = in.checkedSeries;
    for (const QString &d : in.uncheckedDiameters)
        r.uncheckedDiameters << d.trimmed();
    for (const QString &d : in.uncheckedDucts)
        r.uncheckedDucts << d.trimmed();
    // Poles are turned into exclusions; checkedPoles {4, 6} gives excludedPoles {2, 8}. Values
    // other than 2, 4, 6 and 8 are ignored.
    for (int poles : {2, 4, 6, 8}) {
        if (!in.checkedPoles.contains(poles))
            r.excludedPoles.insert(poles);
    }
    r.singlePhase = in.singlePhase;
    r.threePhase = in.threePhase;
    return Result::accept(r);
}

SelectionOutcome RunUnitFanSelection(const SelectionRequest &request)
{
    // The request is copied so the caller's request is left unchanged, and unitFan is on even when
    // the caller left it off.
    SelectionRequest r = request;
    r.unitFan = true;
    return RunSelection(r);
}

SelectionOutcome RunUnitFanSelection(const SelectionRequest &request, const std::vector<FanRecord> &catalogue)
{
    SelectionRequest r = request;
    r.unitFan = true;
    return RunSelection(r, catalogue);
}

} // namespace zarnik
