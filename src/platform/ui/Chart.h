#pragma once
// The few chart operations the windows and print forms need, over QCustomPlot: titled line and
// point series (a colour per point where needed), framed text labels, axis titles, a left and a
// right value axis, a click-on-series signal and the mouse zoom (a drag from top-left to
// bottom-right zooms in, a drag the other way restores the full range).
#include <QColor>
#include <QPointF>
#include <QVector>
#include <QWidget>

class QCustomPlot;
class QCPGraph;
class QCPItemText;
class QMouseEvent;
class QPainter;

namespace zarnik {

enum class PointShape { Circle, Diamond, Square, Cross };

class Chart : public QWidget
{
    Q_OBJECT
public:
    explicit Chart(QWidget *parent = nullptr);

    // Series; the returned id is stable until removeAllSeries().
    int addLine(const QString &title, const QColor &color, int width = 1, bool rightAxis = false,
                Qt::PenStyle style = Qt::SolidLine);
    int addPoints(const QString &title, PointShape shape, int size, const QColor &edge, const QColor &fill,
                  bool rightAxis = false);
    void setData(int series, const QVector<QPointF> &points);
    // Adds one point; a valid colour paints just this point; a non-empty mark is written beside it.
    void addPoint(int series, const QPointF &point, const QColor &color = QColor(), const QString &mark = {});
    void clearSeries(int series);
    void setSeriesPen(int series, const QColor &color, int width);
    void setSeriesVisible(int series, bool visible);
    QString seriesTitle(int series) const;
    QVector<QPointF> seriesData(int series) const;
    int seriesPenWidth(int series) const;
    int seriesCount() const;
    void removeAllSeries();

    // Text labels at data coordinates.
    int addLabel(const QPointF &at, const QString &text, const QColor &textColor, const QColor &frameColor,
                 int frameWidth, const QColor &background, bool rightAxis = false);
    void setLabelStyle(int label, const QColor &frameColor, int frameWidth, const QColor &background);
    void setLabelPosition(int label, const QPointF &at);
    // Which side of its point a label's text stands (default: right of and above the point).
    void setLabelAlignment(int label, Qt::Alignment alignment);
    void setLabelVisible(int label, bool visible);
    QColor labelBackground(int label) const;
    int labelFrameWidth(int label) const;
    QPointF labelPosition(int label) const;
    int labelCount() const;
    void clearLabels();

    void setAxisTitles(const QString &bottom, const QString &left, const QString &right = {});
    QString leftAxisTitle() const;
    void setRightAxisVisible(bool visible);
    // Fixed ranges; autoRange() goes back to fitting every visible series.
    void setBottomRange(double lower, double upper);
    void setLeftRange(double lower, double upper);
    void setRightRange(double lower, double upper);
    // fromZero: flow and value axes start at zero (charts of one fan); otherwise they fit the data
    // with a margin (the chooser's crowded band).
    void autoRange(bool fromZero = true);
    double bottomLower() const;
    double leftLower() const;
    void setPlotBackground(const QColor &color);

    void refresh();
    // Paints the chart into a page of a print form (vector output on printers and PDF).
    void render(QPainter *painter, const QRectF &target);
    QCustomPlot *plot() const { return m_plot; }

    // Points of a series inside the current axis ranges.
    int visiblePoints(int series) const;
    // Emulates a click at a data point (tests and keyboard use).
    void clickAt(const QPointF &dataPoint);

signals:
    void seriesClicked(int series, int visiblePoints);

private:
    struct Series;
    struct Label;
    Series *series(int id) const;
    QCPGraph *pointGraph(Series &s, const QColor &color);
    void onPress(QMouseEvent *event);
    void onRelease(QMouseEvent *event);
    void handleClick(const QPointF &pixel);

    QCustomPlot *m_plot;
    QVector<Series *> m_series;
    QVector<Label *> m_labels;
    QPoint m_pressPos;
    bool m_dragging = false;
    bool m_fixedBottom = false, m_fixedLeft = false, m_fixedRight = false;
    bool m_rangeFromZero = true;
};

} // namespace zarnik
