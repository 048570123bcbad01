#include "schedule/ScheduleSummary.h"

#include "common/NumberFormat.h"

#include <cmath>

namespace zarnik {

const QStringList &SummaryCsvHeader()
{
    static const QStringList names = {"tag",   "kind",       "flow", "pressure", "fan",      "qop", "pop",
                                      "power", "efficiency", "sfp",  "price",    "accepted", "note"};
    return names;
}

const QStringList &SummaryCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Система"),         QStringLiteral("Вид"),        QStringLiteral("Q, м3/ч"),
        QStringLiteral("P, Па"),           QStringLiteral("Вентилятор"), QStringLiteral("Qр, м3/ч"),
        QStringLiteral("Pр, Па"),          QStringLiteral("N, кВт"),     QStringLiteral("η"),
        QStringLiteral("SFP, кВт/(м3/с)"), QStringLiteral("Цена"),       QStringLiteral("Подобрано"),
        QStringLiteral("Примечание")};
    return captions;
}

QStringList SummaryCells(const ScheduleResult &r, QChar separator, bool currency)
{
    QStringList cells;
    cells << r.row[ScheduleColumn::Tag] << r.row[ScheduleColumn::Kind] << r.row[ScheduleColumn::Flow]
          << r.row[ScheduleColumn::Pressure];
    if (!r.fan) {
        cells << QString() << QString() << QString() << QString() << QString() << QString() << QString()
              << (r.item ? QString::number(r.acceptedCount) : QString()) << r.reason;
        return cells;
    }
    const AcceptedFan &f = *r.fan;
    cells << f.name.trimmed() << FormatRounded(f.qop) << QString::number(f.pop);
    if (r.figures)
        cells << FormatGeneral(r.figures->power, 4, separator)
              << FormatGeneral(r.figures->efficiency, 4, separator)
              << FormatGeneral(r.figures->sfp, 4, separator);
    else
        cells << QString() << QString() << QString();
    if (!std::isfinite(r.price))
        cells << QString();
    else if (currency)
        cells << FormatCurrency(r.price);
    else
        cells << QString::number(r.price, 'f', 2).replace(QLatin1Char('.'), separator);
    cells << QString::number(r.acceptedCount) << QString();
    return cells;
}

QString SpreadsheetText(const QString &cell)
{
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    if (cell.isEmpty() || !formulaStart.contains(cell.front()))
        return cell;
    // A plain number ("-5", "+7.5") stays a number; anything else a spreadsheet would run.
    bool number = false;
    QString(cell).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
    return number ? cell : QLatin1Char('\'') + cell;
}

QByteArray SummaryCsv(const std::vector<ScheduleResult> &results)
{
    QByteArray csv = CsvLine(SummaryCsvHeader()) + '\n';
    for (const ScheduleResult &r : results) {
        QStringList cells = SummaryCells(r, QLatin1Char('.'), false);
        for (QString &c : cells)
            c = SpreadsheetText(c);
        csv += CsvLine(cells) + '\n';
    }
    return csv;
}

} // namespace zarnik
