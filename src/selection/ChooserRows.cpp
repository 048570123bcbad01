/*
 * Renders a run's accepted fans as tab-separated text lines. Each cell is escaped so a row never
 * spans lines. The header merges the two header rows of each column. Each fan line then ends with
 * the operating flow, the efficiency and the specific fan power, taken from the figures at the
 * fan's operating point.
 */
#include "selection/ChooserRows.h"

#include "common/NumberFormat.h"
#include "selection/OperatingFigures.h"

namespace zarnik {

QString EscapedCell(QString text)
{
    // The backslash must be doubled first: done last, it would also double the backslashes just
    // written, turning a tab into "\\\\t" instead of "\\t".
    return text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"));
}

QString TabLine(const QStringList &cells)
{
    QStringList escaped;
    for (const QString &c : cells)
        escaped << EscapedCell(c);
    return escaped.join(QLatin1Char('\t'));
}

QStringList ChooserRowLines(const SelectionOutcome &outcome, FanFamily kind, bool unitFan)
{
    const QStringList top = ChooserHeaderTop(kind, unitFan), bottom = ChooserHeaderBottom(kind, unitFan);
    QStringList header;
    // bottom must have at least top.size() entries; simplified() drops the gap when either part is
    // empty, so "D" with "" gives "D".
    for (int c = 0; c < top.size(); ++c)
        header << (top[c] + QLatin1Char(' ') + bottom[c]).simplified();
    // Efficiency and specific fan power close every line: the columns before them keep their places.
    header << QStringLiteral("Qop") << QStringLiteral("η") << QStringLiteral("SFP");
    QStringList lines{header.join(QLatin1Char('\t'))};
    for (const AcceptedFan &f : outcome.fans) {
        const auto figures = FiguresOf(f, outcome.band);
        // When no figures can be had, EfficiencyText and SfpText give empty texts, but their tabs
        // are still written, so every line keeps the same column count.
        lines << TabLine(f.cells) + QLatin1Char('\t') + FormatGeneral(f.qop, 15) + QLatin1Char('\t') +
                     EfficiencyText(figures) + QLatin1Char('\t') + SfpText(figures);
    }
    return lines;
}

} // namespace zarnik
