/*
 * Turns schedule run results into summary texts. SummaryCells gives one row of cells per result,
 * either for a reader or for summary.csv. SummaryTotals adds up the chosen fans' price and shaft
 * power, and SummaryTotalsText puts those totals into words. SummaryCsv writes the header, then
 * each result's cells after passing every cell through SpreadsheetText. The header names and the
 * captions are built once on first use and must keep the order of SummaryColumn, which callers use
 * to index cells.
 */
#include "schedule/ScheduleSummary.h"

#include "common/NumberFormat.h"

#include <cmath>

namespace zarnik {

const QStringList &SummaryCsvHeader()
{
    // Fifteen names, one per SummaryColumn before Count; SummaryCsv writes them as the first line.
    static const QStringList names = {"tag",        "kind",       "flow",  "pressure",   "fan",
                                      "qop",        "pop",        "power", "efficiency", "sfp",
                                      "dQ_percent", "dP_percent", "price", "accepted",   "note"};
    return names;
}

const QStringList &SummaryCaptions()
{
    // Same order and count as the CSV header; the report's width and header code index these by
    // SummaryColumn.
    static const QStringList captions = {QStringLiteral("Система"),    QStringLiteral("Вид"),
                                         QStringLiteral("Q, м3/ч"),    QStringLiteral("P, Па"),
                                         QStringLiteral("Вентилятор"), QStringLiteral("Qр, м3/ч"),
                                         QStringLiteral("Pр, Па"),     QStringLiteral("N, кВт"),
                                         QStringLiteral("η, %"),       QStringLiteral("SFP, кВт/(м3/с)"),
                                         QStringLiteral("ΔQ, %"),      QStringLiteral("ΔP, %"),
                                         QStringLiteral("Цена"),       QStringLiteral("Подобрано"),
                                         QStringLiteral("Примечание")};
    return captions;
}

QStringList SummaryCells(const ScheduleResult &r, QChar separator, bool display)
{
    QStringList cells;
    // The first four cells are the row's own texts, so a refused row still shows what it asked
    // for.
    const QString kind = r.row[ScheduleColumn::Kind];
    cells << r.row[ScheduleColumn::Tag]
          << (display ? ScheduleWord(ScheduleColumn::Kind, kind) : ScheduleKey(ScheduleColumn::Kind, kind))
          << r.row[ScheduleColumn::Flow] << r.row[ScheduleColumn::Pressure];
    if (!r.fan) {
        // With no fan, the nine columns Fan to Price (indices 4 to 12) stay empty, then come the
        // accepted count and the reason, keeping 15 cells like a chosen row.
        for (int c = int(SummaryColumn::Fan); c < int(SummaryColumn::Accepted); ++c)
            cells << QString();
        // The count is left blank, not 0, when the row's values were refused.
        cells << (r.item ? QString::number(r.acceptedCount) : QString()) << r.reason;
        return cells;
    }
    const AcceptedFan &f = *r.fan;
    cells << f.name.trimmed() << FormatRounded(f.qop) << QString::number(f.pop);
    // Without operating figures the power, efficiency and SFP cells stay empty so later columns
    // keep their places.
    if (r.figures)
        cells << FormatGeneral(r.figures->power, 4, separator)
              << (display ? DeviationText(r.figures->efficiency * 100, separator)
                          : FormatGeneral(r.figures->efficiency, 4, separator))
              << FormatGeneral(r.figures->sfp, 4, separator);
    else
        cells << QString() << QString() << QString();
    for (const std::optional<double> &d : {r.flowDeviation(), r.pressureDeviation()})
        cells << (d ? DeviationText(*d, separator) : QString());
    // A non-finite price means the catalogue gave none, so the cell stays blank; for the CSV,
    // 1234.5 becomes "1234.50".
    if (!std::isfinite(r.price))
        cells << QString();
    else if (display)
        cells << FormatCurrency(r.price);
    else
        cells << QString::number(r.price, 'f', 2).replace(QLatin1Char('.'), separator);
    // The note stays empty for a chosen fan; only rows without one carry a reason.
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
    // The comma is swapped on a copy so that a display text such as "-14,5" still counts as a
    // number, while the returned cell keeps its comma.
    QString(cell).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
    return number ? cell : QLatin1Char('\'') + cell;
}

ScheduleTotals SummaryTotals(const std::vector<ScheduleResult> &results)
{
    ScheduleTotals t;
    // Systems counts every result, refused and cancelled rows included; only chosen ones add to
    // the sums.
    t.systems = int(results.size());
    for (const ScheduleResult &r : results) {
        if (!r.chosen())
            continue;
        ++t.chosen;
        // Price and power are checked apart, so a fan with a power but no price still adds to the
        // power total.
        if (std::isfinite(r.price))
            t.price += r.price;
        else
            ++t.unpriced;
        if (r.figures)
            t.power += r.figures->power;
        else
            ++t.unpowered;
    }
    return t;
}

QString SummaryTotalsText(const ScheduleTotals &t, QChar separator)
{
    QString text = QStringLiteral("Итого: подобрано %1 из %2; стоимость %3")
                       .arg(t.chosen)
                       .arg(t.systems)
                       .arg(FormatCurrency(t.price));
    if (t.unpriced > 0)
        text += QStringLiteral(" (без цены: %1)").arg(t.unpriced);
    // Power always gets two decimals with the caller's separator; the price goes through
    // FormatCurrency instead.
    text += QStringLiteral("; мощность на валу %1 кВт")
                .arg(QString::number(t.power, 'f', 2).replace(QLatin1Char('.'), separator));
    if (t.unpowered > 0)
        text += QStringLiteral(" (без мощности: %1)").arg(t.unpowered);
    return text;
}

QByteArray SummaryCsv(const std::vector<ScheduleResult> &results)
{
    QByteArray csv = CsvLine(SummaryCsvHeader()) + '\n';
    for (const ScheduleResult &r : results) {
        // Always '.' and the kind's key, whatever the user's separator, so the file reads the same
        // everywhere.
        QStringList cells = SummaryCells(r, QLatin1Char('.'), false);
        for (QString &c : cells)
            c = SpreadsheetText(c);
        csv += CsvLine(cells) + '\n';
    }
    return csv;
}

} // namespace zarnik
