#include "modular/UnitFanBlocks.h"

#include "common/NumberFormat.h"
#include "modular/UnitFan.h"
#include "modular/UnitSummary.h"

namespace zarnik {

namespace {

QString escaped(QString text)
{
    return text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"));
}

QString line(const QStringList &fields)
{
    QStringList cells;
    for (const QString &f : fields)
        cells << escaped(f);
    return cells.join(QLatin1Char('\t'));
}

UnitFanBlocks refused(CalcStatus status, QStringList messages)
{
    UnitFanBlocks b;
    b.status = status;
    b.messages = std::move(messages);
    return b;
}

} // namespace

QStringList ChooserRowLines(const SelectionOutcome &outcome, FanFamily kind, bool unitFan)
{
    const QStringList top = ChooserHeaderTop(kind, unitFan), bottom = ChooserHeaderBottom(kind, unitFan);
    QStringList header;
    for (int c = 0; c < top.size(); ++c)
        header << (top[c] + QLatin1Char(' ') + bottom[c]).simplified();
    header << QStringLiteral("Qop");
    QStringList lines{header.join(QLatin1Char('\t'))};
    for (const AcceptedFan &f : outcome.fans)
        lines << line(f.cells) + QLatin1Char('\t') + FormatGeneral(f.qop, 15);
    return lines;
}

UnitFanBlocks MakeUnitFanBlocks(const UnitComposition &unit, const QString &fanName)
{
    QString error;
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

    QStringList out{QStringLiteral("[Вентиляторы]")};
    out << ChooserRowLines(outcome, FanFamily::General, true);
    out << QString() << QStringLiteral("[Состав]");
    for (const StoredElement &s : elements) {
        const UnitElement &e = s.element;
        out << line({e.name, e.type, e.model, FormatShortest(e.resistance), FormatShortest(e.length), e.duct,
                     QString::number(e.price), QString::number(e.count), QString::number(s.position)});
    }
    const UnitSummaryRow fan = FanSummaryRow(*chosen);
    out << line({fan.name, fan.type, fan.model, FormatShortest(0), fan.length, fan.duct, fan.price, fan.count,
                 QString::number(ElementPosition(ElementName::Fan, QString()))});
    UnitFanBlocks b;
    b.status = CalcStatus::Done;
    b.text = out.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return b;
}

} // namespace zarnik
