#pragma once
// The one-page characteristics report of a chosen fan (A4 portrait): the company letterhead, the
// heading and fan name, the chart with the operating point, the framed list of the fan's data,
// the dimension drawing and the fixed picture at the bottom. The form exists once, is never shown
// itself, and is refilled before each preview; the smoke-exhaust form is the same page with its
// own rows and titles.
#include "fanviews/FanReport.h"
#include "platform/ui/Report.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QCPItemText;
class QCPItemTracer;

namespace zarnik {

class Chart;

class FanReportForm : public QWidget
{
    Q_OBJECT
public:
    // Fills the letterhead from the company record chosen by Org.txt.
    explicit FanReportForm(FanFamily family = FanFamily::General, QWidget *parent = nullptr);
    // The browser forms carry the manufacturer's fixed letterhead and the fan's curves without a
    // duty point; the general one draws the power curve on the right axis.
    FanReportForm(FanFamily family, FanSource source, QWidget *parent = nullptr);

    // The program's form of a family (general and pressurization fans share one) and source.
    static FanReportForm *of(FanFamily family, FanSource source = FanSource::Selection);
    static QString objectNameFor(FanFamily family, FanSource source);

    FanFamily kind() const { return m_kind; }
    FanSource source() const { return m_source; }

    // Replaces the whole content; the chart series are cleared and refilled. The logo is reloaded
    // when the letterhead names another file (a missing one keeps the picture the form has).
    void setData(const FanReportData &data);
    const FanReportData &data() const { return m_data; }

    // The report chart (Series1 curve, Series2 system curve, Series4 duty point, Series3 operating
    // point).
    Chart *QRChart1() const { return m_chart; }
    QImage logo() const { return m_logo; }
    // The operating point's value mark and which side of the point it stands.
    QString operatingMarkText() const;
    Qt::Alignment operatingMarkAlignment() const;
    QImage drawing() const { return m_drawing; }

    // The page as it is printed.
    Report report() const;
    // The modal preview (printing and saving as PDF are the preview's).
    void preview(QWidget *parent = nullptr);
    // Writes the page to a PDF file without a dialog; false with the reason on failure.
    bool writePdf(const QString &path, QString *error = nullptr);

    // Places on the design page (for the layout and its tests).
    static QRectF chartRect();
    static QRectF rowsRect();
    static QRectF drawingRect();

private:
    void fillChart();
    void placeOperatingMark(const FanReportChart &chart);

    FanFamily m_kind;
    FanSource m_source;
    FanReportData m_data;
    QString m_logoFile;
    QImage m_logo;
    QImage m_drawing;
    QImage m_bottomPicture;
    Chart *m_chart;
    int m_series1 = -1, m_series2 = -1, m_series3 = -1, m_series4 = -1;
    int m_powerSeries = -1; // browser general form only
    QPointer<QCPItemTracer> m_markAnchor;
    QPointer<QCPItemText> m_operatingMark;
};

} // namespace zarnik
