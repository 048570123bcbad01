/*
 * Renders a unit's state as text blocks, one line per grid row, with cells joined by tabs. The
 * heater grid is laid out transposed: line r holds the row title and the r-th cell of every
 * candidate. The heater and cooler blocks follow the kind and keep their header even when their
 * grid is not shown. The duct and totals blocks are always written.
 */
#include "modular/ModularReport.h"

namespace zarnik {

// With the label "(с нагревателем):" the first caption gains a space and the label. An empty
// label, as with kind 0, leaves it bare.
QStringList TotalsCaptions(const QString &kindLabel)
{
    const QString length = QStringLiteral("Сумма длин секций");
    return {kindLabel.isEmpty() ? length : length + QLatin1Char(' ') + kindLabel,
            QStringLiteral("Суммарное сопротивление воздуху:"), QStringLiteral("Общая стоимость:")};
}

QStringList ModularReportLines(const ModularUnit &unit)
{
    const UnitState &s = unit.state();
    const QChar tab(QLatin1Char('\t'));
    QStringList out;
    // Puts a blank line between blocks but none before the first one.
    auto block = [&out](const QString &name) {
        if (!out.isEmpty())
            out << QString();
        out << QLatin1Char('[') + name + QLatin1Char(']');
    };
    if (HeaterGroupShown(s.kind)) {
        block(QStringLiteral("Теплообменники"));
        if (s.candidateGridShown) {
            std::vector<QStringList> columns;
            for (const HeaterCandidate &c : s.candidates) {
                // An unknown kanalIndex leaves the section cell empty.
                const DuctRow *duct = unit.catalogue().duct(c.kanalIndex);
                columns.push_back(CandidateColumn(c, s.G, duct ? duct->section : QString()));
            }
            const QStringList titles = CandidateRowTitles();
            // Relies on the titles and every candidate column having kCandidateRows entries.
            for (int r = 0; r < kCandidateRows; ++r) {
                QString line = titles[r];
                for (const QStringList &col : columns)
                    line += tab + col[r];
                out << line;
            }
        }
    }
    if (CoolerGroupShown(s.kind)) {
        block(QStringLiteral("Охладитель"));
        // The cooler rows are written only when the grid is shown and the cooler is sized.
        if (s.coolerGridShown && s.cooler.sized) {
            const QStringList titles = CoolerRowTitles();
            const QStringList values = CoolerValues(s.cooler);
            for (int r = 0; r < kCoolerRows; ++r)
                out << titles[r] + tab + values[r];
        }
    }
    // For kind 0 the report holds only this block and the totals.
    block(QStringLiteral("Каналы"));
    for (const DuctListRow &row : s.ductList)
        out << row.size + tab + row.velocity + tab + row.rating;
    block(QStringLiteral("Итого"));
    const QStringList captions = TotalsCaptions(s.kindLabel);
    const QStringList values = TotalsTexts(s.totals);
    // Relies on the captions and the totals texts having three entries each.
    for (int i = 0; i < 3; ++i)
        out << captions[i] + tab + values[i];
    return out;
}

} // namespace zarnik
