#pragma once
// The few chart operations the windows and print forms need, over QCustomPlot: titled line and
// point series (a colour per point where needed), framed text labels, axis titles, a left and a
// right value axis, a click-on-series signal and the mouse zoom (a drag from top-left to
// bottom-right zooms in, a drag the other way goes back to the view the window set).
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVector>
#include <QWidget>
#include <memory>
#include <vector>

class QCustomPlot;
class QCPGraph;
class QCPItemText;
class QMouseEvent;
class QPainter;

namespace zarnik {

enum class PointShape { Circle, Diamond, Square, Cross };

// Where an automatically scaled axis starts: at zero (values read off a single fan's chart) or
// just below the smallest value shown.
enum class AxisStart { Zero, Data };

// A name label that stands on its own curve: the pixel points of the curve where it may stand,
// the most wanted first, and the size of its framed text.
struct CurveLabel
{
    QVector<QPointF> path;
    QSizeF size;
};
struct PlacedLabel
{
    int pathIndex = -1;        // the point of the path the label stands at (-1: at none)
    Qt::Alignment alignment{}; // the corner of the label at that point (as QCPItemText aligns)
    QRectF rect;
};
// Places labels one after another, each at the first point of its path (and the first side of
// that point) where it lies inside `area` and keeps `gap` pixels from every label placed before;
// where no such place exists, where it overlaps the least; in a plot too small for it, pushed
// into the plot from its most wanted point. Labels without a path get an empty rectangle.
QVector<PlacedLabel> PlaceCurveLabels(const QVector<CurveLabel> &labels, const QRectF &area, qreal gap);

class Chart : public QWidget
{
    Q_OBJECT
public:
    explicit Chart(QWidget *parent = nullptr);
    ~Chart() override;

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
    QColor seriesPenColor(int series) const;
    int seriesCount() const;
    void removeAllSeries();

    // Text labels at data coordinates.
    int addLabel(const QPointF &at, const QString &text, const QColor &textColor, const QColor &frameColor,
                 int frameWidth, const QColor &background, bool rightAxis = false);
    void setLabelStyle(int label, const QColor &frameColor, int frameWidth, const QColor &background);
    void setLabelPosition(int label, const QPointF &at);
    // Which side of its point a label's text stands (default: right of and above the point).
    void setLabelAlignment(int label, Qt::Alignment alignment);
    // The label names a series: the chart stands it on that curve, inside the plot and clear of
    // the other labels that follow a curve, again whenever the view changes.
    void setLabelSeries(int label, int series);
    // A raised label is drawn over the other labels.
    void setLabelRaised(int label, bool raised);
    void setLabelVisible(int label, bool visible);
    QColor labelBackground(int label) const;
    int labelFrameWidth(int label) const;
    QPointF labelPosition(int label) const;
    // The label's frame on the widget, in pixels, as last drawn.
    QRectF labelRect(int label) const;
    bool labelRaised(int label) const;
    int labelCount() const;
    void clearLabels();

    void setAxisTitles(const QString &bottom, const QString &left, const QString &right = {});
    // The titles as set (the chart may show a long one on two lines).
    QString bottomAxisTitle() const { return m_bottomTitle; }
    QString leftAxisTitle() const;
    void setRightAxisVisible(bool visible);
    // Fixed ranges; autoRange() fits every visible series. The ranges set last are the chart's
    // own view, the one a zoom-out returns to.
    void setBottomRange(double lower, double upper);
    void setLeftRange(double lower, double upper);
    void setRightRange(double lower, double upper);
    void autoRange(AxisStart flowAxis = AxisStart::Zero, AxisStart valueAxes = AxisStart::Zero);
    // Both axes from zero, or both fitted to the data.
    void autoRange(bool fromZero)
    {
        autoRange(fromZero ? AxisStart::Zero : AxisStart::Data, fromZero ? AxisStart::Zero : AxisStart::Data);
    }
    double bottomLower() const;
    double leftLower() const;
    // The lower ends of the axes in the chart's own view (whatever the zoom shows now).
    double homeBottomLower() const;
    double homeLeftLower() const;
    // The plot area (inside the axes) on the widget, in pixels.
    QRectF plotArea() const;
    void setPlotBackground(const QColor &color);
    // The dark look of the windows' charts: one dark colour behind everything, white axes, ticks
    // and texts, and a grey dotted grid.
    void setDarkScheme(const QColor &background);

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

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Axis titles longer than their axis (a low chart on a laptop screen) go on two lines.
    void fitAxisTitles();

    struct Series;
    struct Label;
    struct View
    {
        double xLower = 0, xUpper = 0, leftLower = 0, leftUpper = 0, rightLower = 0, rightUpper = 0;
    };
    Series *series(int id) const;
    Label *label(int id) const;
    QCPGraph *pointGraph(Series &s, const QColor &color);
    void onPress(QMouseEvent *event);
    void onRelease(QMouseEvent *event);
    void onRubberBand(const QRect &rect);
    void handleClick(const QPointF &pixel);
    void rememberView();
    void layoutLabels();

    QCustomPlot *m_plot;
    QString m_bottomTitle, m_leftTitle, m_rightTitle; // as set, before any line break for room
    std::vector<std::unique_ptr<Series>> m_series;
    std::vector<std::unique_ptr<Label>> m_labels;
    QPoint m_pressPos;
    View m_home;
};

} // namespace zarnik
