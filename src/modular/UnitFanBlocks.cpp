/*
 * Produces the text blocks for a unit's fan: the chooser lines of the selected fans and the unit's
 * composition. MakeUnitFanBlocks writes Elements.db, loads the fan lists, validates the window as
 * forUnit prefills it, runs the selection, and picks a fan by name or takes the first. It then
 * reads Elements.db back and appends the picked fan as the last composition row. Each step returns
 * at its first failure with that step's status and messages.
 */
#include "modular/UnitFanBlocks.h"

#include "common/NumberFormat.h"
#include "modular/UnitFan.h"
#include "modular/UnitSummary.h"
#include "selection/ChooserRows.h"

namespace zarnik {

namespace {

UnitFanBlocks refused(CalcStatus status, QStringList messages)
{
    UnitFanBlocks b;
    b.status = status;
    b.messages = std::move(messages);
    return b;
}

} // namespace

UnitFanBlocks MakeUnitFanBlocks(const UnitComposition &unit, const QString &fanName)
{
    QString error;
    // The table is written first so the read below returns exactly these rows with their stored
    // (cut) texts and positions.
    if (!WriteElementsTable(unit, &error))
        return refused(CalcStatus::Failure, {error});
    const UnitFanLists lists = LoadUnitFanLists(&error);
    if (!error.isEmpty())
        return refused(CalcStatus::Failure, {error});
    const Validated<SelectionRequest> v = ValidateUnitFan(UnitFanInput::forUnit(unit, lists));
    if (!v.ok())
        return refused(CalcStatus::Refused, v.failure.messages);
    const SelectionOutcome outcome = RunUnitFanSelection(*v.accepted);
    if (outcome.status != CalcStatus::Done)
        return refused(outcome.status, outcome.messages);

    // An empty name takes the outcome's first fan. Otherwise names are compared trimmed and
    // case-insensitively, and because chosen stays set once found, the first match is kept.
    const AcceptedFan *chosen = fanName.trimmed().isEmpty() ? &outcome.fans.front() : nullptr;
    for (const AcceptedFan &f : outcome.fans) {
        if (!chosen && f.name.trimmed().compare(fanName.trimmed(), Qt::CaseInsensitive) == 0)
            chosen = &f;
    }
    if (!chosen)
        return refused(CalcStatus::Refused,
                       {QStringLiteral("Вентилятор \"") + fanName + QStringLiteral("\" не подобран")});
    const std::vector<StoredElement> elements = ReadElementsTable(&error);
    if (!error.isEmpty())
        return refused(CalcStatus::Failure, {error});

    // The [Вентиляторы] block comes first, then an empty line, then [Состав] with one tab line of
    // nine fields per stored element in Num order.
    QStringList out{QStringLiteral("[Вентиляторы]")};
    out << ChooserRowLines(outcome, FanFamily::General, true);
    out << QString() << QStringLiteral("[Состав]");
    for (const StoredElement &s : elements) {
        const UnitElement &e = s.element;
        out << TabLine({e.name, e.type, e.model, FormatShortest(e.resistance), FormatShortest(e.length),
                        e.duct, QString::number(e.price), QString::number(e.count),
                        QString::number(s.position)});
    }
    const UnitSummaryRow fan = FanSummaryRow(*chosen);
    // The fan row goes last, with resistance written as 0 and the position the installation order
    // gives the fan (7).
    out << TabLine({fan.name, fan.type, fan.model, FormatShortest(0), fan.length, fan.duct, fan.price,
                    fan.count, QString::number(ElementPosition(ElementName::Fan, QString()))});
    UnitFanBlocks b;
    b.status = CalcStatus::Done;
    b.text = out.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return b;
}

} // namespace zarnik
