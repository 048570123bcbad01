#include "fanviews/ui/FanReportForm.h"

#include "fanviews/ui/CurveColours.h"
#include "platform/ui/SharedWindow.h"

#include "common/ui/LetterheadPage.h"

#include "platform/DataFolder.h"
#include "platform/ui/Chart.h"

#include <QPainter>
#include <cmath>
#include <qcustomplot.h>

namespace zarnik {

namespace {

// The design page (A4 portrait, 794 x 1123) with a margin of about 10 mm at the sides.
constexpr double kLeft = 36.0;
constexpr double kRight = 758.0;
constexpr double kWidth = kRight - kLeft;

const QColor kInk(0, 0, 0);
const QColor kSystemColour(70, 70, 70);
const QColor kDutyColour(0, 150, 0);

// The smallest "round" value (1, 1.2, 1.4, ... 9 times a power of ten) not below v, so the axes end
// near the data on a value a reader expects.
double niceUpper(double v)
{
    if (!(v > 0) || !std::isfinite(v))
        return 1.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(v)));
    for (double step :
         {1.0, 1.2, 1.4, 1.5, 1.6, 1.8, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0}) {
        if (step * magnitude >= v * (1 - 1e-12))
            return step * magnitude;
    }
    return 10.0 * magnitude;
}

QImage loadDataPicture(const QString &name)
{
    QImage image;
    if (!name.isEmpty()) {
        image.load(DataFolder::filePath(name));
    }
    return image;
}

} // namespace

FanReportForm::FanReportForm(FanFamily family, QWidget *parent)
    : FanReportForm(family, FanSource::Selection, parent)
{}

QString FanReportForm::objectNameFor(FanFamily family, FanSource source)
{
    const FanFamily kind = Profile(family).viewFamily;
    if (source == FanSource::Browser)
        return IsSmoke(kind) ? QStringLiteral("TQRep_podbor_FORM_UtilitySMK")
                             : QStringLiteral("TQRep_podbor_FORM_Utility");
    return Profile(kind).reportObjectName;
}

FanReportForm::FanReportForm(FanFamily family, FanSource source, QWidget *parent)
    : QWidget(parent), m_kind(Profile(family).viewFamily), m_source(source), m_chart(new Chart(this))
{
    const FanFamily kind = m_kind;
    const bool browser = source == FanSource::Browser;
    setObjectName(objectNameFor(kind, source));
    setWindowTitle(QStringLiteral("Печать характеристик вентилятора"));
    hide();

    // The letterhead is the form's own, filled once when the program creates the form.
    m_data.kind = kind;
    m_data.source = source;
    m_data.letterhead = browser ? BrowserLetterhead() : CurrentLetterhead();
    m_logoFile = m_data.letterhead.logoFile;
    LoadLetterheadLogo(m_data.letterhead, m_logo);
    m_data.bottomPictureFile = QStringLiteral("podval.bmp");
    m_data.rightAxisTitle = QStringLiteral("Мощность, кВт");
    m_data.bottomAxisTitle = kind == FanFamily::Smoke ? QStringLiteral("Расход, м3/час")
                                                      : QStringLiteral("Расход воздуха, м3/час");
    m_data.drawingHeading = kind == FanFamily::Smoke
                                ? QStringLiteral("Основные размеры вентилятора дымоудаления:")
                            : browser ? QStringLiteral("Основные размеры канального вентилятора:")
                                      : QStringLiteral("Основные размеры вентилятора:");

    m_chart->setObjectName(QStringLiteral("QRChart1"));
    m_chart->resize(chartRect().size().toSize());
    m_series1 = m_chart->addLine(QStringLiteral("Series1"), kPressureCurveColour, 2);
    m_series2 = m_chart->addLine(QStringLiteral("Series2"), kSystemColour, 1, false, Qt::DotLine);
    // The requested point is made after the operating point so that it is drawn over it.
    m_series3 = m_chart->addPoints(QStringLiteral("Series3"), PointShape::Circle, 11, Qt::black, Qt::white);
    m_series4 =
        m_chart->addPoints(QStringLiteral("Series4"), PointShape::Diamond, 7, kDutyColour, kDutyColour);
    if (browser && !IsSmoke(kind))
        m_powerSeries = m_chart->addLine(QStringLiteral("Series2"), kPowerCurveColour, 2, true);

    // Paper wants a plain white chart with light grid lines and small, readable axis texts.
    QCustomPlot *plot = m_chart->plot();
    plot->setBackground(Qt::white);
    m_chart->setPlotBackground(Qt::white);
    QFont ticks(QStringLiteral("Arial"));
    ticks.setPixelSize(10);
    QFont titles(QStringLiteral("Arial"));
    titles.setPixelSize(11);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis, plot->yAxis2}) {
        axis->setTickLabelFont(ticks);
        axis->setLabelFont(titles);
        axis->grid()->setPen(QPen(QColor(200, 200, 200), 0, Qt::DotLine));
        axis->setBasePen(QPen(kInk, 1));
    }
    plot->xAxis->setNumberFormat(QStringLiteral("f"));
    plot->xAxis->setNumberPrecision(0);
    plot->yAxis->setNumberFormat(QStringLiteral("f"));
    plot->yAxis->setNumberPrecision(0);
    plot->xAxis2->setVisible(false);
    // Nothing is drawn against the power axis in this report; an empty scale would only mislead.
    m_chart->setRightAxisVisible(false);
    fillChart();
}

QRectF FanReportForm::chartRect()
{
    return QRectF(kLeft, 250, 330, 334);
}

QRectF FanReportForm::rowsRect()
{
    return QRectF(kLeft + 344, 250, kWidth - 344, 334);
}

QRectF FanReportForm::drawingRect()
{
    return QRectF((794 - 665) / 2.0, 624, 665, 367);
}

void FanReportForm::setData(const FanReportData &data)
{
    m_data = data;
    m_data.kind = m_kind;
    if (m_data.letterhead.logoFile != m_logoFile) {
        m_logoFile = m_data.letterhead.logoFile;
        LoadLetterheadLogo(m_data.letterhead, m_logo);
    }
    m_drawing = m_data.drawingFile.isEmpty() ? QImage() : QImage(m_data.drawingFile);
    m_bottomPicture = loadDataPicture(m_data.bottomPictureFile);
    fillChart();
}

void FanReportForm::fillChart()
{
    const FanReportChart &c = m_data.chart;
    m_chart->setAxisTitles(m_data.bottomAxisTitle, m_data.leftAxisTitle, m_data.rightAxisTitle);
    m_chart->setData(m_series1, c.curve);
    m_chart->setData(m_series2, c.system);
    m_chart->clearSeries(m_series4);
    m_chart->clearSeries(m_series3);
    QCustomPlot *plot = m_chart->plot();
    if (m_operatingMark)
        plot->removeItem(m_operatingMark);
    if (m_markAnchor)
        plot->removeItem(m_markAnchor);
    const bool hasPoint = !c.operatingMark.isEmpty();
    if (hasPoint) {
        m_chart->addPoint(m_series3, c.operating);
        m_chart->addPoint(m_series4, c.requested);
        placeOperatingMark(c);
    }

    // Axes from zero to a round value a little above everything drawn, so the value mark of the
    // operating point and a duty point off the curve stay inside the chart.
    double maxX = 0, maxY = 0;
    auto extend = [&](const QPointF &p) {
        if (std::isfinite(p.x()) && std::isfinite(p.y())) {
            maxX = qMax(maxX, p.x());
            maxY = qMax(maxY, p.y());
        }
    };
    for (const QPointF &p : c.curve)
        extend(p);
    for (const QPointF &p : c.system)
        extend(p);
    if (hasPoint) {
        extend(c.requested);
        extend(c.operating);
    }
    if (m_powerSeries >= 0) {
        m_chart->setData(m_powerSeries, m_data.power);
        double maxPower = 0;
        for (const QPointF &p : m_data.power) {
            extend(QPointF(p.x(), 0));
            if (std::isfinite(p.y()))
                maxPower = qMax(maxPower, p.y());
        }
        m_chart->setRightAxisVisible(!m_data.power.isEmpty());
        m_chart->setRightRange(0, m_data.powerAxisMaximum ? *m_data.powerAxisMaximum
                                                          : niceUpper(maxPower * 1.12));
    }
    m_chart->setBottomRange(0, niceUpper(maxX * 1.12));
    m_chart->setLeftRange(0, niceUpper(maxY * 1.12));
    m_chart->refresh();
}

void FanReportForm::placeOperatingMark(const FanReportChart &c)
{
    // The value of the operating point stands beside it, on the side away from the requested point
    // (the two lie close together on the system curve), a few pixels off, so both stay readable
    // whatever size the chart is printed at.
    QCustomPlot *plot = m_chart->plot();
    m_markAnchor = new QCPItemTracer(plot);
    m_markAnchor->setStyle(QCPItemTracer::tsNone);
    m_markAnchor->position->setCoords(c.operating);
    m_operatingMark = new QCPItemText(plot);
    m_operatingMark->position->setParentAnchor(m_markAnchor->position);
    const bool requestedRight = c.requested.x() >= c.operating.x();
    const bool requestedAbove = c.requested.y() >= c.operating.y();
    m_operatingMark->setPositionAlignment((requestedRight ? Qt::AlignRight : Qt::AlignLeft) |
                                          (requestedAbove ? Qt::AlignTop : Qt::AlignBottom));
    m_operatingMark->position->setCoords(requestedRight ? -6 : 6, requestedAbove ? 6 : -6);
    m_operatingMark->setText(c.operatingMark);
    m_operatingMark->setPen(QPen(Qt::black));
    m_operatingMark->setBrush(QColor(255, 255, 225));
    m_operatingMark->setPadding(QMargins(3, 1, 3, 1));
}

QString FanReportForm::operatingMarkText() const
{
    return m_operatingMark ? m_operatingMark->text() : QString();
}

Qt::Alignment FanReportForm::operatingMarkAlignment() const
{
    return m_operatingMark ? m_operatingMark->positionAlignment() : Qt::Alignment();
}

Report FanReportForm::report() const
{
    Report report(QPageSize::A4);
    report.setTitle(m_data.reportTitle);
    report.setSuggestedFileName(m_data.fanName.isEmpty() ? m_data.reportTitle : m_data.fanName);
    ReportPage &page = report.addPage();

    PaintLetterhead(page, m_data.letterhead, m_logo, kLeft, kRight);

    // Heading and fan name, centred above the chart and the data.
    page.text(QRectF(kLeft, 186, kWidth, 28), m_data.heading, ReportFont(14, true), Qt::AlignCenter);
    page.text(QRectF(kLeft, 214, kWidth, 28), m_data.fanName, ReportFont(13, true), Qt::AlignCenter);

    // Chart at the left, the data list at the right, both framed and of the same height.
    page.chart(chartRect().adjusted(2, 2, -2, -2), m_chart);
    page.frame(chartRect(), 1.0);
    QVector<ReportRow> rows;
    rows.reserve(m_data.rows.size());
    for (const FanReportRow &r : m_data.rows)
        rows.append({r.label, r.value});
    page.rows(rowsRect(), rows, ReportFont(8.5), ReportFont(9, true), 92);

    // The dimension drawing under its heading, and the fixed picture at the foot of the page.
    page.text(QRectF(kLeft, 596, kWidth, 26), m_data.drawingHeading, ReportFont(11, true), Qt::AlignCenter);
    page.picture(drawingRect(), m_drawing, PictureFit::Stretch);
    page.picture(QRectF(kLeft, 1000, kWidth, 92), m_bottomPicture, PictureFit::Centre);
    return report;
}

void FanReportForm::preview(QWidget *parent)
{
    m_chart->refresh();
    const Report page = report();
    PreviewReport(page, parent);
}

bool FanReportForm::writePdf(const QString &path, QString *error)
{
    m_chart->refresh();
    return WriteReportPdf(report(), path, error);
}

FanReportForm *FanReportForm::of(FanFamily family, FanSource source)
{
    const FanFamily kind = Profile(family).viewFamily;
    return SharedWindow<FanReportForm>(objectNameFor(kind, source), kind, source);
}

} // namespace zarnik
