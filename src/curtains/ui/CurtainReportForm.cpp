/*
 * Builds the one-page A4 print form of a curtain run. The top of the page is the letterhead and
 * the heading, then an optional subtitle, then a two-column table of the run's lines. MAGR can add
 * a block table, and there can be a total line and a sound line. The chart fills what is left
 * above the page number. Every block is placed in absolute page units: a running `y` tracks the
 * next free line, so each optional block pushes everything below it down.
 */
#include "curtains/ui/CurtainReportForm.h"

#include "common/Letterhead.h"

#include <QColor>

namespace zarnik {

namespace {

// Horizontal margins in page units; every full-width block spans kWidth, 754 − 40 = 714.
constexpr double kLeft = 40;
constexpr double kRight = 754;
constexpr double kWidth = kRight - kLeft;
const QColor kRuleColour(0, 70, 140);

} // namespace

Report MakeCurtainReport(CurtainFamily family, const CurtainReport &data, Chart *chart)
{
    Report report(QPageSize::A4);
    report.setTitle(data.heading);
    // The second line's value names the file; `value(1)` yields an empty line when there are fewer
    // than two lines, so the suggested name is then empty.
    report.setSuggestedFileName(data.lines.value(1).value.trimmed());
    ReportPage &page = report.addPage();

    const Letterhead h = CurrentLetterhead();
    QImage logo;
    LoadLetterheadLogo(h, logo);
    page.picture(QRectF(kLeft, 14, 150, 56), logo, PictureFit::Stretch);
    page.text(QRectF(kLeft + 160, 14, kWidth - 160, 32), h.name, ReportFont(16, true),
              Qt::AlignRight | Qt::AlignVCenter);
    page.text(QRectF(kLeft + 160, 46, kWidth - 160, 20), h.activity, ReportFont(8.5),
              Qt::AlignRight | Qt::AlignVCenter);
    page.text(QRectF(kLeft, 72, kWidth * 0.62, 16), h.addr1, ReportFont(8), Qt::AlignLeft | Qt::AlignVCenter);
    page.text(QRectF(kLeft + kWidth * 0.62, 72, kWidth * 0.38, 16), h.email1, ReportFont(8),
              Qt::AlignRight | Qt::AlignVCenter);
    page.rule(QPointF(kLeft, 92), QPointF(kRight, 92), 2.0, kRuleColour);
    page.text(QRectF(kLeft, 96, kWidth, 24), data.heading, ReportFont(13, true), Qt::AlignCenter);

    QVector<ReportRow> rows;
    for (const CurtainLine &line : data.lines)
        rows.append({line.title, line.value});
    const bool magr = family == CurtainFamily::MAGR;
    const double rowHeight = magr ? 15 : 16.5;
    double rowsTop = 124;
    // A subtitle takes 20 units, so the rows start at 144 instead of 124.
    if (!data.subtitle.isEmpty()) {
        page.text(QRectF(kLeft, 120, kWidth, 20), data.subtitle, ReportFont(11, true), Qt::AlignCenter);
        rowsTop += 20;
    }
    // The rows block is as tall as its row count times the row height: 10 MAGR rows give 10 × 15 =
    // 150.
    const double rowsHeight = rowHeight * rows.size();
    page.rows(QRectF(kLeft, rowsTop, kWidth, rowsHeight), rows, ReportFont(7.5), ReportFont(8, true), 250);

    double y = rowsTop + rowsHeight + 6;
    if (magr && !data.table.heads.isEmpty()) {
        // The block table: captions at the left, one column per block kind.
        const double captionWidth = kWidth - 150 * data.table.heads.size();
        const double cell = 14;
        for (int c = 0; c < data.table.heads.size(); ++c)
            page.text(QRectF(kLeft + captionWidth + 150 * c, y, 150, cell), data.table.heads[c],
                      ReportFont(8, true), Qt::AlignCenter);
        y += cell;
        for (const QStringList &row : data.table.rows) {
            page.text(QRectF(kLeft + 4, y, captionWidth - 8, cell), row.value(0), ReportFont(7.5));
            // Cell 0 of a row is its caption, so cell c is drawn under head c − 1.
            for (int c = 1; c < row.size(); ++c)
                page.text(QRectF(kLeft + captionWidth + 150 * (c - 1), y, 150, cell), row[c], ReportFont(8),
                          Qt::AlignCenter);
            page.rule(QPointF(kLeft, y + cell), QPointF(kRight, y + cell), 0.5, Qt::gray);
            y += cell;
        }
        // By now `y` has moved down one cell for the head row and one per data row, so stepping
        // back (rows + 1) cells gives the table's top for its frame.
        page.frame(QRectF(kLeft, y - cell * (data.table.rows.size() + 1), kWidth,
                          cell * (data.table.rows.size() + 1)));
        y += 4;
    }
    if (!data.total.isEmpty()) {
        page.text(QRectF(kLeft, y, kWidth, 18), data.total, ReportFont(9, true));
        y += 18;
    }
    if (!data.sound.isEmpty()) {
        page.text(QRectF(kLeft, y, kWidth, 18), data.sound, ReportFont(9, true));
        y += 18;
    }
    // The chart reaches down to 1090, just above the page number at 1095, but is never less than
    // 200 high. For example, y = 500 gives a height of 586; once y passes 886 the 200 floor wins.
    const QRectF chartRect(kLeft, y + 4, kWidth, std::max(200.0, 1090 - y - 4));
    // The chart is painted 2 units inside the frame drawn around it.
    page.chart(chartRect.adjusted(2, 2, -2, -2), chart);
    page.frame(chartRect);
    page.pageNumber(QRectF(kLeft, 1095, kWidth, 18), ReportFont(8));
    return report;
}

} // namespace zarnik
