/*
 * Lays out the printed report of a catalogue name's fans on a Letter portrait page of 816 x 1056
 * units. The constructor builds a hidden chart with one black line per curve slot, and setData
 * fills those slots and their numbered labels from a SeriesReportData. report() then repeats the
 * same page header, chart and column header on every page and splits the detail lines into pages
 * of linesPerPage() rows. preview and writePdf redraw the chart first and hand the freshly built
 * report on.
 */
#include "browser/ui/SeriesReportForm.h"

#include "common/Company.h"
#include "fanviews/FanReport.h"
#include "platform/ui/Chart.h"
#include "platform/ui/SharedWindow.h"

#include <QPainter>
#include <qcustomplot.h>

#include <cmath>

namespace zarnik {

namespace {

// The design page: Letter portrait, 816 x 1056.
constexpr double kLeft = 36.0;
// Both column sets in columnWidths add up to this width of 744, so the last column rule lands
// exactly on kRight.
constexpr double kRight = 780.0;
constexpr double kWidth = kRight - kLeft;
// The chart is centred horizontally: x = (816 - 577) / 2 = 119.5.
const QRectF kChartRect((816 - 577) / 2.0, 124, 577, 403);
constexpr double kHeaderTop = 538;
constexpr double kHeaderHeight = 36;
constexpr double kLineHeight = 20;
constexpr double kBottom = 1010;

const QColor kSilver(192, 192, 192);

// Smoke reports have four columns (number, name, speed, fire resistance). General reports have
// six, the last two being noise at the inlet and at the outlet.
QVector<double> columnWidths(FanFamily family)
{
    if (IsSmoke(family))
        return {44, 330, 150, 220};
    return {44, 230, 110, 140, 110, 110};
}

} // namespace

// Any smoke kind of family becomes Smoke and any other becomes General. That way the object name
// below is the same one that of() asks SharedWindow for.
SeriesReportForm::SeriesReportForm(FanFamily family, QWidget *parent)
    : QWidget(parent), m_family(IsSmoke(family) ? FanFamily::Smoke : FanFamily::General),
      m_chart(new Chart(this))
{
    setObjectName(IsSmoke(m_family) ? QStringLiteral("TQRep_FORMSMK") : QStringLiteral("TQRep_FORM"));
    setWindowTitle(QStringLiteral("Зарник: Печать характеристик выбранной серии вентиляторов:"));
    hide();
    m_chart->setObjectName(QStringLiteral("QRChart1"));
    m_chart->resize(kChartRect.size().toSize());
    QCustomPlot *plot = m_chart->plot();
    plot->setBackground(kSilver);
    m_chart->setPlotBackground(QColor(236, 236, 236));
    QFont ticks(QStringLiteral("Arial"));
    ticks.setPixelSize(10);
    QFont titles(QStringLiteral("Arial"));
    titles.setPixelSize(11);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
        axis->setTickLabelFont(ticks);
        axis->setLabelFont(titles);
        axis->grid()->setPen(QPen(QColor(170, 170, 170), 0, Qt::DotLine));
    }
    for (int s = 0; s < kSeriesSlots; ++s)
        m_curveSeries << m_chart->addLine(QStringLiteral("Series%1").arg(s + 1), Qt::black, 1);
    m_data.family = m_family;
    const Letterhead head = BrowserLetterhead();
    LoadLetterheadLogo(head, m_logo);
}

// The family is reduced the same way as in the constructor, so each smoke kind maps to one form
// and each other kind to the other.
SeriesReportForm *SeriesReportForm::of(FanFamily family)
{
    const FanFamily kind = IsSmoke(family) ? FanFamily::Smoke : FanFamily::General;
    return SharedWindow<SeriesReportForm>(
        IsSmoke(kind) ? QStringLiteral("TQRep_FORMSMK") : QStringLiteral("TQRep_FORM"), kind);
}

int SeriesReportForm::linesPerPage()
{
    // (1010 - 538 - 36) / 20 = 21.8, truncated to 21 detail lines per page.
    return int((kBottom - kHeaderTop - kHeaderHeight) / kLineHeight);
}

void SeriesReportForm::setData(const SeriesReportData &data)
{
    m_data = data;
    m_chart->setAxisTitles(m_data.bottomAxisTitle, m_data.leftAxisTitle);
    m_chart->clearLabels();
    // Slots without a curve are cleared so that a shorter refill leaves no curves from the
    // previous data.
    for (int s = 0; s < kSeriesSlots; ++s) {
        if (s < m_data.curves.size())
            m_chart->setData(m_curveSeries[s], m_data.curves[s].points);
        else
            m_chart->clearSeries(m_curveSeries[s]);
    }
    // Labels carry the curve's number, so the chart matches the row numbers in the detail band.
    for (const SeriesReportCurve &c : std::as_const(m_data.curves)) {
        if (c.label)
            m_chart->addLabel(*c.label, c.number, Qt::black, Qt::black, 1, Qt::white);
    }
    m_chart->autoRange(AxisStart::Data, AxisStart::Zero);
    m_chart->refresh();
}

Report SeriesReportForm::report() const
{
    Report report(QPageSize::Letter);
    report.setTitle(m_data.reportTitle);
    report.setSuggestedFileName(m_data.title);
    const Letterhead head = BrowserLetterhead();
    const QVector<double> widths = columnWidths(m_family);
    const int perPage = linesPerPage();
    const int lines = int(m_data.lines.size());
    // The page count is rounded up. For example, 45 lines at 21 per page gives (45 + 20) / 21 = 3
    // pages. With no lines there is still one page, showing the header and an empty table.
    const int pages = qMax(1, (lines + perPage - 1) / perPage);

    // Draws a vertical rule at the left edge and one after each column; the last one falls on
    // kRight.
    auto columnRules = [&](ReportPage &page, double top, double bottom) {
        double x = kLeft;
        page.rule(QPointF(x, top), QPointF(x, bottom), 0.8);
        for (double w : widths) {
            x += w;
            page.rule(QPointF(x, top), QPointF(x, bottom), 0.8);
        }
    };

    for (int p = 0; p < pages; ++p) {
        ReportPage &page = report.addPage();
        // Page header: fixed letterhead, rule, title and the group chart.
        page.picture(QRectF(kLeft, 14, 170, 64), m_logo, PictureFit::Stretch);
        page.text(QRectF(kLeft + 190, 16, kWidth - 190, 20), head.addr1, ReportFont(9.5),
                  Qt::AlignRight | Qt::AlignVCenter);
        page.text(QRectF(kLeft + 190, 36, kWidth - 190, 20), head.addr2, ReportFont(9.5),
                  Qt::AlignRight | Qt::AlignVCenter);
        page.text(QRectF(kLeft + 190, 56, kWidth - 190, 20), head.email1, ReportFont(9.5),
                  Qt::AlignRight | Qt::AlignVCenter);
        page.rule(QPointF(kLeft, 86), QPointF(kRight, 86), 2.0);
        page.text(QRectF(kLeft, 92, kWidth, 28), m_data.title, ReportFont(13, true), Qt::AlignCenter);
        page.chart(kChartRect, m_chart);
        page.frame(kChartRect, 1.0);

        // Column header band.
        const QFont headFont = ReportFont(9, true);
        const double headBottom = kHeaderTop + kHeaderHeight;
        page.rule(QPointF(kLeft, kHeaderTop), QPointF(kRight, kHeaderTop), 1.0);
        page.rule(QPointF(kLeft, headBottom), QPointF(kRight, headBottom), 1.0);
        columnRules(page, kHeaderTop, headBottom);
        double x = kLeft;
        if (IsSmoke(m_family)) {
            const QStringList heads = {QStringLiteral("№"), QStringLiteral("Наименование"),
                                       QStringLiteral("Частота\nn, об/мин"), QStringLiteral("Огнестойкость")};
            for (int c = 0; c < widths.size(); ++c) {
                // A header containing a line break is drawn as two half-height lines in its cell.
                const QStringList parts = heads[c].split(QLatin1Char('\n'));
                if (parts.size() == 2) {
                    page.text(QRectF(x, kHeaderTop, widths[c], kHeaderHeight / 2), parts[0], headFont,
                              Qt::AlignCenter);
                    page.text(QRectF(x, kHeaderTop + kHeaderHeight / 2, widths[c], kHeaderHeight / 2),
                              parts[1], headFont, Qt::AlignCenter);
                } else {
                    page.text(QRectF(x, kHeaderTop, widths[c], kHeaderHeight), heads[c], headFont,
                              Qt::AlignCenter);
                }
                x += widths[c];
            }
        } else {
            const double half = kHeaderHeight / 2;
            page.text(QRectF(x, kHeaderTop, widths[0], kHeaderHeight), QStringLiteral("№"), headFont,
                      Qt::AlignCenter);
            x += widths[0];
            page.text(QRectF(x, kHeaderTop, widths[1], kHeaderHeight), QStringLiteral("Наименование"),
                      headFont, Qt::AlignCenter);
            x += widths[1];
            page.text(QRectF(x, kHeaderTop, widths[2], half), QStringLiteral("Частота"), headFont,
                      Qt::AlignCenter);
            page.text(QRectF(x, kHeaderTop + half, widths[2], half), QStringLiteral("n, об/мин"), headFont,
                      Qt::AlignCenter);
            x += widths[2];
            page.text(QRectF(x, kHeaderTop, widths[3], kHeaderHeight), QStringLiteral("Типоразмер"), headFont,
                      Qt::AlignCenter);
            x += widths[3];
            // The noise group spans its two columns.
            page.text(QRectF(x, kHeaderTop, widths[4] + widths[5], half), QStringLiteral("Шум, Lw dB(A)"),
                      headFont, Qt::AlignCenter);
            page.text(QRectF(x, kHeaderTop + half, widths[4], half), QStringLiteral("к входу"), headFont,
                      Qt::AlignCenter);
            page.text(QRectF(x + widths[4], kHeaderTop + half, widths[5], half), QStringLiteral("к выходу"),
                      headFont, Qt::AlignCenter);
        }

        // Detail band.
        const QFont lineFont = ReportFont(9);
        const int first = p * perPage;
        const int last = qMin(lines, first + perPage);
        double y = headBottom;
        for (int i = first; i < last; ++i) {
            const QStringList &line = m_data.lines[i];
            x = kLeft;
            for (int c = 0; c < widths.size(); ++c) {
                // Cells are inset by 4 on each side. Only the name column (index 1) is
                // left-aligned. QStringList::value gives an empty text for a line with fewer cells
                // than columns.
                page.text(QRectF(x + 4, y, widths[c] - 8, kLineHeight), line.value(c), lineFont,
                          c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
                x += widths[c];
            }
            y += kLineHeight;
            page.rule(QPointF(kLeft, y), QPointF(kRight, y), 0.5, QColor(90, 90, 90));
        }
        // On a page with no lines, no column rules are drawn below the header.
        if (last > first)
            columnRules(page, headBottom, y);
        // A page number appears only when the report runs to more than one page.
        if (pages > 1)
            page.pageNumber(QRectF(kLeft, 1020, kWidth, 18), ReportFont(8.5));
    }
    return report;
}

void SeriesReportForm::preview(QWidget *parent)
{
    // The chart is redrawn before report() draws it onto the pages.
    m_chart->refresh();
    PreviewReport(report(), parent);
}

bool SeriesReportForm::writePdf(const QString &path, QString *error)
{
    m_chart->refresh();
    return WriteReportPdf(report(), path, error);
}

} // namespace zarnik
