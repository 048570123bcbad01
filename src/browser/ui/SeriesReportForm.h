#pragma once
// The series report (Letter portrait): on every page the manufacturer's letterhead, the title with
// the catalogue name and the group chart of the name's fans, each curve labelled with its row
// number; then one detail line per fan. The general and the smoke-exhaust reports differ by their
// detail columns and axis titles only. The form exists once per family, is never shown itself,
// and is refilled before each preview.
#include "browser/SeriesTable.h"
#include "platform/ui/Report.h"

#include <QImage>
#include <QWidget>

namespace zarnik {

class Chart;

class SeriesReportForm : public QWidget
{
    Q_OBJECT
public:
    explicit SeriesReportForm(FanFamily family, QWidget *parent = nullptr);

    static SeriesReportForm *of(FanFamily family);

    // Replaces the content; the chart's slots are cleared and refilled.
    void setData(const SeriesReportData &data);
    const SeriesReportData &data() const { return m_data; }
    Chart *QRChart1() const { return m_chart; }

    Report report() const;
    void preview(QWidget *parent = nullptr);
    bool writePdf(const QString &path, QString *error = nullptr);

    // Detail lines that fit one page under the page header.
    static int linesPerPage();

private:
    FanFamily m_family;
    SeriesReportData m_data;
    Chart *m_chart;
    QImage m_logo;
    QVector<int> m_curveSeries;
};

} // namespace zarnik
