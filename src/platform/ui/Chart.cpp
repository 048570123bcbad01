/*
 * Wraps a QCustomPlot in a widget and refers to series and labels by integer ids, which are their
 * positions in m_series and m_labels. A series is a QCPGraph, plus one extra graph per distinct
 * colour of its coloured points, and it keeps every point in `data` for counting and for label
 * placement. Labels bound to a series are re-placed after every plot layout by layoutLabels, which
 * samples the curve in pixels and lets PlaceCurveLabels pick spots with the least overlap. A press
 * and release that stay close together form a click, which finds the nearest series and emits
 * seriesClicked; a drag zooms, or returns to the home view saved by rememberView. fitAxisTitles
 * breaks over-long axis titles on screen.
 */
#include "platform/ui/Chart.h"

#include <QMouseEvent>
#include <QPicture>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <cstdlib>

namespace zarnik {

// The bookkeeping behind one series id; `scatter` is kept so graphs created later for coloured
// points start from the same style.
struct Chart::Series
{
    QString title;
    bool points = false;
    bool rightAxis = false;
    QCPGraph *graph = nullptr;                  // the series' own line or default-coloured points
    QVector<QPair<QColor, QCPGraph *>> byColor; // points painted in their own colours
    // Value texts drawn next to points; clearSeries and removeAllSeries remove them from the plot.
    QVector<QCPItemText *> marks;
    // Every point given to the series, whichever graph draws it; visiblePoints counts these, and
    // layoutLabels walks them as the curve.
    QVector<QPointF> data;
    QCPScatterStyle scatter;
};

struct Chart::Label
{
    QCPItemText *item = nullptr;
    // Kept apart from the pen so that labelFrameWidth returns exactly the width that was set.
    int frameWidth = 1;
    int series = -1; // the curve the label stands on, -1: it stays where it was put
    // Chooses between the normal and the raised label layer.
    bool raised = false;
};

namespace {
// Drawing order, bottom to top: curves, name labels, the raised label, then the point series with
// their value marks, which must never hide under a label.
const QString kLabelLayer = QStringLiteral("labels");
const QString kRaisedLabelLayer = QStringLiteral("raisedLabels");
const QString kPointLayer = QStringLiteral("points");
// Pixels kept free between two labels: room for a thick frame.
constexpr qreal kLabelGap = 4;
// Distance between two places a label may take along its curve, in pixels.
constexpr qreal kLabelStep = 4;

// A press and release this close together is a click, not a drag.
bool isClick(const QPoint &delta)
{
    // Both offsets must stay under 5 pixels: (4, -3) is a click, (5, 0) is not.
    return qAbs(delta.x()) < 5 && qAbs(delta.y()) < 5;
}

QCPScatterStyle::ScatterShape toShape(PointShape s)
{
    switch (s) {
    case PointShape::Diamond:
        return QCPScatterStyle::ssDiamond;
    case PointShape::Square:
        return QCPScatterStyle::ssSquare;
    case PointShape::Cross:
        return QCPScatterStyle::ssCross;
    case PointShape::Circle:
    // Any other shape is drawn as a circle.
    default:
        return QCPScatterStyle::ssCircle;
    }
}
} // namespace

Chart::Chart(QWidget *parent) : QWidget(parent), m_plot(new QCustomPlot(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_plot);
    m_plot->legend->setVisible(false);
    m_plot->yAxis2->setVisible(false);
    // Each new layer is put directly above the one before it, giving main, labels, raised labels,
    // then points, with points on top.
    m_plot->addLayer(kLabelLayer, m_plot->layer(QStringLiteral("main")), QCustomPlot::limAbove);
    m_plot->addLayer(kRaisedLabelLayer, m_plot->layer(kLabelLayer), QCustomPlot::limAbove);
    m_plot->addLayer(kPointLayer, m_plot->layer(kRaisedLabelLayer), QCustomPlot::limAbove);
    // New graphs and items go to the current layer, so main is made current again; curves then lie
    // beneath every label.
    m_plot->setCurrentLayer(QStringLiteral("main"));
    // QCustomPlot draws the rubber band; the zoom is ours. It ends the band after it has told us
    // about the release, so the zoom (and the replot that wipes the band) follows its signal.
    m_plot->setSelectionRectMode(QCP::srmCustom);
    // A band that shows on the dark charts of the windows and on the white ones of the reports.
    m_plot->selectionRect()->setPen(QPen(QColor(0, 160, 255), 1, Qt::DashLine));
    m_plot->selectionRect()->setBrush(QColor(0, 160, 255, 40));
    connect(m_plot, &QCustomPlot::mousePress, this, &Chart::onPress);
    connect(m_plot, &QCustomPlot::mouseRelease, this, &Chart::onRelease);
    connect(m_plot->selectionRect(), &QCPSelectionRect::accepted, this,
            [this](const QRect &rect, QMouseEvent *) { onRubberBand(rect); });
    // afterLayout comes during every replot, so labels bound to curves follow axis changes and
    // resizes.
    connect(m_plot, &QCustomPlot::afterLayout, this, &Chart::layoutLabels);
    // The initial axis ranges become the home view until a range is set.
    rememberView();
}

// The plot owns the graphs and items; the chart owns its bookkeeping of them.
Chart::~Chart() = default;

// Any id out of range gives null, so every method handed a bad id does nothing or returns an empty
// value.
Chart::Series *Chart::series(int id) const
{
    return (id >= 0 && id < int(m_series.size())) ? m_series[id].get() : nullptr;
}

Chart::Label *Chart::label(int id) const
{
    return (id >= 0 && id < int(m_labels.size())) ? m_labels[id].get() : nullptr;
}

int Chart::addLine(const QString &title, const QColor &color, int width, bool rightAxis, Qt::PenStyle style)
{
    auto s = std::make_unique<Series>();
    s->title = title;
    s->rightAxis = rightAxis;
    s->graph = m_plot->addGraph(m_plot->xAxis, rightAxis ? m_plot->yAxis2 : m_plot->yAxis);
    s->graph->setName(title);
    s->graph->setPen(QPen(color, width, style));
    s->graph->setLineStyle(QCPGraph::lsLine);
    m_series.push_back(std::move(s));
    // The id stays valid until removeAllSeries drops all series.
    return int(m_series.size()) - 1;
}

int Chart::addPoints(const QString &title, PointShape shape, int size, const QColor &edge, const QColor &fill,
                     bool rightAxis)
{
    auto s = std::make_unique<Series>();
    s->title = title;
    s->points = true;
    s->rightAxis = rightAxis;
    s->scatter = QCPScatterStyle(toShape(shape), edge, fill, size);
    s->graph = m_plot->addGraph(m_plot->xAxis, rightAxis ? m_plot->yAxis2 : m_plot->yAxis);
    s->graph->setName(title);
    s->graph->setLineStyle(QCPGraph::lsNone);
    s->graph->setScatterStyle(s->scatter);
    // Point series sit on the top layer, above every label.
    s->graph->setLayer(kPointLayer);
    m_series.push_back(std::move(s));
    return int(m_series.size()) - 1;
}

// An invalid colour means the series' own graph. Otherwise there is one graph per colour, found by
// exact match and reused. A point series keeps its edge pen and is filled with the colour; a line
// series gets discs in that colour, joined by a line of the same colour.
QCPGraph *Chart::pointGraph(Series &s, const QColor &color)
{
    if (!color.isValid())
        return s.graph;
    for (auto &pair : s.byColor) {
        if (pair.first == color)
            return pair.second;
    }
    QCPGraph *g = m_plot->addGraph(m_plot->xAxis, s.rightAxis ? m_plot->yAxis2 : m_plot->yAxis);
    g->setName(s.title);
    g->setLineStyle(s.points ? QCPGraph::lsNone : QCPGraph::lsLine);
    QCPScatterStyle st = s.scatter;
    st.setPen(QPen(s.points ? s.scatter.pen().color() : color));
    st.setBrush(color);
    if (!s.points)
        st.setShape(QCPScatterStyle::ssDisc);
    g->setScatterStyle(st);
    g->setPen(QPen(color));
    // The colour graph shares the main graph's layer, so coloured points stack like the rest of
    // their series.
    g->setLayer(s.graph->layer());
    s.byColor.append({color, g});
    return g;
}

void Chart::setData(int id, const QVector<QPointF> &points)
{
    // The series' previous points, the points of its colour graphs and its marks all go before the
    // new data is added.
    clearSeries(id);
    Series *s = series(id);
    if (!s)
        return;
    s->data = points;
    for (const QPointF &p : points)
        s->graph->addData(p.x(), p.y());
}

// A mark is aligned bottom-left at its point, so the text stands above and to the right of it, on
// the points layer.
void Chart::addPoint(int id, const QPointF &point, const QColor &color, const QString &mark)
{
    Series *s = series(id);
    if (!s)
        return;
    s->data << point;
    pointGraph(*s, color)->addData(point.x(), point.y());
    if (!mark.isEmpty()) {
        auto *text = new QCPItemText(m_plot);
        text->position->setAxes(m_plot->xAxis, s->rightAxis ? m_plot->yAxis2 : m_plot->yAxis);
        text->position->setCoords(point);
        text->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
        text->setText(mark);
        text->setPen(QPen(Qt::black));
        text->setBrush(QColor(255, 255, 225));
        text->setPadding(QMargins(3, 1, 3, 1));
        text->setLayer(kPointLayer);
        s->marks << text;
    }
}

// The colour graphs are emptied but kept, so later points in the same colours reuse them.
void Chart::clearSeries(int id)
{
    Series *s = series(id);
    if (!s)
        return;
    s->data.clear();
    s->graph->data()->clear();
    for (auto &pair : s->byColor)
        pair.second->data()->clear();
    for (QCPItemText *t : s->marks)
        m_plot->removeItem(t);
    s->marks.clear();
}

void Chart::setSeriesPen(int id, const QColor &color, int width)
{
    // Only the main graph's pen changes, and its dash style is kept; colour graphs keep their own
    // pens.
    if (Series *s = series(id))
        s->graph->setPen(QPen(color, width, s->graph->pen().style()));
}

void Chart::setSeriesVisible(int id, bool visible)
{
    if (Series *s = series(id)) {
        // The colour graphs are hidden along with the main graph; handleClick skips a series whose
        // main graph is hidden.
        s->graph->setVisible(visible);
        for (auto &pair : s->byColor)
            pair.second->setVisible(visible);
    }
}

QString Chart::seriesTitle(int id) const
{
    Series *s = series(id);
    return s ? s->title : QString();
}

QVector<QPointF> Chart::seriesData(int id) const
{
    Series *s = series(id);
    return s ? s->data : QVector<QPointF>();
}

int Chart::seriesPenWidth(int id) const
{
    Series *s = series(id);
    return s ? s->graph->pen().width() : 0;
}

QColor Chart::seriesPenColor(int id) const
{
    Series *s = series(id);
    return s ? s->graph->pen().color() : QColor();
}

int Chart::seriesCount() const
{
    return int(m_series.size());
}

// Marks are removed first, while the records still list them. Labels stay, but lose their series,
// because the old ids no longer mean anything.
void Chart::removeAllSeries()
{
    for (const auto &s : m_series) {
        for (QCPItemText *t : s->marks)
            m_plot->removeItem(t);
    }
    m_series.clear();
    m_plot->clearGraphs();
    for (const auto &l : m_labels)
        l->series = -1;
}

int Chart::addLabel(const QPointF &at, const QString &text, const QColor &textColor, const QColor &frameColor,
                    int frameWidth, const QColor &background, bool rightAxis)
{
    auto label = std::make_unique<Label>();
    // The label is clipped to the axis rect and styled through setLabelStyle so that frameWidth is
    // recorded too.
    label->item = new QCPItemText(m_plot);
    label->item->setLayer(kLabelLayer);
    label->item->position->setAxes(m_plot->xAxis, rightAxis ? m_plot->yAxis2 : m_plot->yAxis);
    label->item->position->setCoords(at);
    label->item->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label->item->setText(text);
    label->item->setColor(textColor);
    label->item->setPadding(QMargins(3, 1, 3, 1));
    label->item->setClipToAxisRect(true);
    m_labels.push_back(std::move(label));
    const int id = int(m_labels.size()) - 1;
    setLabelStyle(id, frameColor, frameWidth, background);
    return id;
}

void Chart::setLabelStyle(int id, const QColor &frameColor, int frameWidth, const QColor &background)
{
    if (Label *l = label(id)) {
        l->frameWidth = frameWidth;
        l->item->setPen(QPen(frameColor, frameWidth));
        l->item->setBrush(background);
    }
}

void Chart::setLabelPosition(int id, const QPointF &at)
{
    if (Label *l = label(id))
        l->item->position->setCoords(at);
}

void Chart::setLabelAlignment(int id, Qt::Alignment alignment)
{
    if (Label *l = label(id))
        l->item->setPositionAlignment(alignment);
}

void Chart::setLabelSeries(int id, int seriesId)
{
    if (Label *l = label(id))
        l->series = series(seriesId) ? seriesId : -1;
}

void Chart::setLabelRaised(int id, bool raised)
{
    if (Label *l = label(id)) {
        l->raised = raised;
        l->item->setLayer(raised ? kRaisedLabelLayer : kLabelLayer);
    }
}

void Chart::setLabelVisible(int id, bool visible)
{
    if (Label *l = label(id))
        l->item->setVisible(visible);
}

QColor Chart::labelBackground(int id) const
{
    const Label *l = label(id);
    return l ? l->item->brush().color() : QColor();
}

int Chart::labelFrameWidth(int id) const
{
    const Label *l = label(id);
    return l ? l->frameWidth : 0;
}

QPointF Chart::labelPosition(int id) const
{
    const Label *l = label(id);
    return l ? l->item->position->coords() : QPointF();
}

QRectF Chart::labelRect(int id) const
{
    const Label *l = label(id);
    if (!l)
        return {};
    // Pixel rectangle from the last layout; normalized so width and height are never negative.
    return QRectF(l->item->topLeft->pixelPosition(), l->item->bottomRight->pixelPosition()).normalized();
}

bool Chart::labelRaised(int id) const
{
    const Label *l = label(id);
    return l && l->raised;
}

int Chart::labelCount() const
{
    return int(m_labels.size());
}

void Chart::clearLabels()
{
    for (const auto &l : m_labels)
        m_plot->removeItem(l->item);
    // Ids restart at 0 for the labels added next.
    m_labels.clear();
}

void Chart::setAxisTitles(const QString &bottom, const QString &left, const QString &right)
{
    // The originals are kept; an axis may show a broken version of its title.
    m_bottomTitle = bottom;
    m_leftTitle = left;
    m_rightTitle = right;
    fitAxisTitles();
}

QString Chart::leftAxisTitle() const
{
    return m_leftTitle;
}

void Chart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitAxisTitles();
}

// A chart first shown at its final size gets no resize while visible: its titles are fitted here.
void Chart::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitAxisTitles();
}

void Chart::fitAxisTitles()
{
    // The room along an axis is the chart's side less what the other axes take (known from the
    // last layout; before the first one, an estimate from the texts).
    const QMargins margins = m_plot->axisRect()->margins();
    const int lineHeight = QFontMetrics(m_plot->xAxis->tickLabelFont()).height();
    const int across =
        margins.top() + margins.bottom() > 0 ? margins.top() + margins.bottom() : 3 * lineHeight + 20;
    const int along =
        margins.left() + margins.right() > 0 ? margins.left() + margins.right() : 6 * lineHeight;
    // Only a chart on screen is fitted: a print form's chart keeps its titles as they are set.
    const bool onScreen = isVisible();
    const auto fit = [onScreen](QCPAxis *axis, const QString &title, int room) {
        // Each call starts from the original title, so a title broken earlier is joined again once
        // it fits.
        QString shown = title;
        // Titles that already hold a line break are left as set.
        if (onScreen && !title.contains(QLatin1Char('\n')) && room > 0 &&
            QFontMetrics(axis->labelFont()).horizontalAdvance(title) > room) {
            // Broken at the blank nearest the middle.
            const int middle = int(title.size()) / 2;
            int best = -1;
            for (int i = 0; i < title.size(); ++i) {
                // "Flow rate per hour" has 18 characters, middle 9, and blanks at 4, 9 and 13; 9
                // wins, giving "Flow rate" over "per hour".
                if (title[i] == QLatin1Char(' ') &&
                    (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
                    best = i;
            }
            // With no blank, or only a leading one, the title stays on one line.
            if (best > 0)
                shown = title.left(best) + QLatin1Char('\n') + title.mid(best + 1);
        }
        if (axis->label() != shown)
            axis->setLabel(shown);
    };
    fit(m_plot->xAxis, m_bottomTitle, width() - along);
    fit(m_plot->yAxis, m_leftTitle, height() - across);
    fit(m_plot->yAxis2, m_rightTitle, height() - across);
}

void Chart::setRightAxisVisible(bool visible)
{
    m_plot->yAxis2->setVisible(visible);
    m_plot->yAxis2->setTickLabels(visible);
}

void Chart::setBottomRange(double lower, double upper)
{
    // Setting a range also makes it the home view a reverse drag returns to.
    m_plot->xAxis->setRange(lower, upper);
    rememberView();
}

void Chart::setLeftRange(double lower, double upper)
{
    m_plot->yAxis->setRange(lower, upper);
    rememberView();
}

void Chart::setRightRange(double lower, double upper)
{
    m_plot->yAxis2->setRange(lower, upper);
    rememberView();
}

void Chart::autoRange(AxisStart flowAxis, AxisStart valueAxes)
{
    bool any = false;
    QCPRange x, yl, yr;
    bool anyLeft = false, anyRight = false;
    // Colour graphs are counted as well, since they are graphs of the plot; a graph is put on the
    // left or right according to its value axis.
    for (int i = 0; i < m_plot->graphCount(); ++i) {
        QCPGraph *g = m_plot->graph(i);
        if (!g->visible() || g->data()->isEmpty())
            continue;
        bool found = false;
        const QCPRange kr = g->getKeyRange(found);
        if (!found)
            continue;
        const QCPRange vr = g->getValueRange(found);
        x = any ? QCPRange(qMin(x.lower, kr.lower), qMax(x.upper, kr.upper)) : kr;
        any = true;
        if (g->valueAxis() == m_plot->yAxis2) {
            yr = anyRight ? QCPRange(qMin(yr.lower, vr.lower), qMax(yr.upper, vr.upper)) : vr;
            anyRight = true;
        } else {
            yl = anyLeft ? QCPRange(qMin(yl.lower, vr.lower), qMax(yl.upper, vr.upper)) : vr;
            anyLeft = true;
        }
    }
    // From zero, the engineer reads values off the axis; from the data, a margin around it (never
    // below zero for quantities that cannot be negative).
    auto fit = [](const QCPRange &r, double margin, AxisStart start) {
        // pad = margin times the span, at least times 1. Zero start: 20..50 becomes 0..54. Data
        // start: 2..50 with 0.08 pads 3.84, giving 0..53.84, since the lower end never drops below
        // zero when the data does not.
        const double pad = margin * qMax(1.0, r.size());
        if (start == AxisStart::Zero)
            return QCPRange(qMin(0.0, r.lower), r.upper + pad);
        const double lower = r.lower >= 0 ? qMax(0.0, r.lower - pad) : r.lower - pad;
        return QCPRange(lower, r.upper + pad);
    };
    // An axis with no visible data keeps its range.
    if (any)
        m_plot->xAxis->setRange(fit(x, 0.04, flowAxis));
    if (anyLeft)
        m_plot->yAxis->setRange(fit(yl, 0.08, valueAxes));
    if (anyRight)
        m_plot->yAxis2->setRange(fit(yr, 0.08, valueAxes));
    rememberView();
}

void Chart::rememberView()
{
    // Order: bottom, left, right, each lower then upper; onRubberBand restores from these.
    m_home = {m_plot->xAxis->range().lower, m_plot->xAxis->range().upper,  m_plot->yAxis->range().lower,
              m_plot->yAxis->range().upper, m_plot->yAxis2->range().lower, m_plot->yAxis2->range().upper};
}

double Chart::bottomLower() const
{
    return m_plot->xAxis->range().lower;
}

double Chart::leftLower() const
{
    return m_plot->yAxis->range().lower;
}

double Chart::homeBottomLower() const
{
    return m_home.xLower;
}

double Chart::homeLeftLower() const
{
    return m_home.leftLower;
}

QRectF Chart::plotArea() const
{
    return m_plot->axisRect()->rect();
}

void Chart::setPlotBackground(const QColor &color)
{
    m_plot->axisRect()->setBackground(color);
}

void Chart::setDarkScheme(const QColor &background)
{
    m_plot->setBackground(background);
    setPlotBackground(background);
    const QPen white(Qt::white);
    for (QCPAxis *axis : {m_plot->xAxis, m_plot->yAxis, m_plot->yAxis2}) {
        axis->setBasePen(white);
        axis->setTickPen(white);
        axis->setSubTickPen(white);
        axis->setTickLabelColor(Qt::white);
        axis->setLabelColor(Qt::white);
        axis->grid()->setPen(QPen(QColor(110, 110, 110), 0, Qt::DotLine));
        axis->grid()->setZeroLinePen(Qt::NoPen);
    }
}

void Chart::refresh()
{
    m_plot->replot();
}

void Chart::render(QPainter *painter, const QRectF &target)
{
    QPicture picture;
    {
        // The inner scope ends the QCPPainter before the picture is replayed, so the recording is
        // complete.
        QCPPainter p(&picture);
        m_plot->toPainter(&p, int(target.width()), int(target.height()));
    }
    painter->save();
    // The picture is drawn at the target's corner, and the caller's painter state is restored
    // afterwards.
    painter->translate(target.topLeft());
    painter->drawPicture(0, 0, picture);
    painter->restore();
}

int Chart::visiblePoints(int id) const
{
    Series *s = series(id);
    if (!s)
        return 0;
    const QCPRange xr = m_plot->xAxis->range();
    const QCPRange yr = s->rightAxis ? m_plot->yAxis2->range() : m_plot->yAxis->range();
    int count = 0;
    // Coloured points are included, since all of them are in `data`; y is tested against the
    // series' own axis.
    for (const QPointF &p : s->data) {
        if (xr.contains(p.x()) && yr.contains(p.y()))
            ++count;
    }
    return count;
}

void Chart::onPress(QMouseEvent *event)
{
    m_pressPos = event->pos();
}

void Chart::onRelease(QMouseEvent *event)
{
    // handleClick gets the release position in floating-point pixels.
    if (isClick(event->pos() - m_pressPos))
        handleClick(event->position());
}

void Chart::onRubberBand(const QRect &band)
{
    // The band runs from where the button went down to where it came up.
    const QPoint delta = band.bottomRight() - band.topLeft();
    if (isClick(delta))
        return;
    // Only a drag down and to the right zooms; a drag in any other direction returns to the home
    // view.
    if (delta.x() > 0 && delta.y() > 0) {
        const QRect r = band.normalized();
        m_plot->xAxis->setRange(m_plot->xAxis->pixelToCoord(r.left()),
                                m_plot->xAxis->pixelToCoord(r.right()));
        // Pixel y grows downward, so the bottom edge gives the lower value.
        m_plot->yAxis->setRange(m_plot->yAxis->pixelToCoord(r.bottom()),
                                m_plot->yAxis->pixelToCoord(r.top()));
        if (m_plot->yAxis2->visible())
            m_plot->yAxis2->setRange(m_plot->yAxis2->pixelToCoord(r.bottom()),
                                     m_plot->yAxis2->pixelToCoord(r.top()));
    } else {
        m_plot->xAxis->setRange(m_home.xLower, m_home.xUpper);
        m_plot->yAxis->setRange(m_home.leftLower, m_home.leftUpper);
        m_plot->yAxis2->setRange(m_home.rightLower, m_home.rightUpper);
    }
    // The zoom does not change m_home, so a later reverse drag still goes back.
    m_plot->replot();
}

void Chart::handleClick(const QPointF &pixel)
{
    double best = 1e9;
    int hit = -1;
    for (int i = 0; i < int(m_series.size()); ++i) {
        const Series *s = m_series[i].get();
        if (!s->graph->visible())
            continue;
        QVector<QCPGraph *> graphs{s->graph};
        for (auto &pair : s->byColor)
            graphs << pair.second;
        for (QCPGraph *g : graphs) {
            if (g->data()->isEmpty())
                continue;
            // selectTest gives a distance in pixels, negative when the graph cannot be hit; the
            // nearest graph across all visible series wins.
            const double d = g->selectTest(pixel, false);
            if (d >= 0 && d < best) {
                best = d;
                hit = i;
            }
        }
    }
    // A click counts within a few pixels of a series, as a user expects of a thin line.
    if (hit >= 0 && best <= 6.0)
        emit seriesClicked(hit, visiblePoints(hit));
}

void Chart::clickAt(const QPointF &dataPoint)
{
    // Replotting first makes coordToPixel use the current layout. y is converted on the left axis
    // even for a right-axis series.
    m_plot->replot();
    const QPointF pixel(m_plot->xAxis->coordToPixel(dataPoint.x()),
                        m_plot->yAxis->coordToPixel(dataPoint.y()));
    handleClick(pixel);
}

namespace {
// The rectangle of a label of `size` whose corner named by `alignment` stands at `point`.
QRectF rectAt(const QPointF &point, const QSizeF &size, Qt::Alignment alignment)
{
    // A point at (100, 50) with a 40x20 label and AlignRight|AlignTop gives left 60 and top 50:
    // the label lies to the left of and below the point on screen.
    const qreal left = alignment.testFlag(Qt::AlignRight) ? point.x() - size.width() : point.x();
    const qreal top = alignment.testFlag(Qt::AlignBottom) ? point.y() - size.height() : point.y();
    return QRectF(QPointF(left, top), size);
}

qreal overlapArea(const QRectF &a, const QRectF &b)
{
    const QRectF i = a.intersected(b);
    return i.isEmpty() ? 0.0 : i.width() * i.height();
}
} // namespace

// Places labels greedily in the given order, so earlier labels get the better spots. Each path
// point, in order, is tried with each corner; a candidate must lie entirely inside `area`, and its
// cost is its overlap with the labels placed so far. The first spot with no overlap ends the
// search; otherwise the least overlap wins, and ties keep the earliest. A label with an empty path
// keeps a default-constructed placement and takes no room.
QVector<PlacedLabel> PlaceCurveLabels(const QVector<CurveLabel> &labels, const QRectF &area, qreal gap)
{
    // At each point, first below and to the left (the curves fall with flow, so the label stays
    // off its own curve and inside the plot at the curve's right end), then the other corners.
    static const Qt::Alignment sides[] = {Qt::AlignRight | Qt::AlignTop, Qt::AlignRight | Qt::AlignBottom,
                                          Qt::AlignLeft | Qt::AlignBottom, Qt::AlignLeft | Qt::AlignTop};
    QVector<PlacedLabel> placed(labels.size());
    QVector<QRectF> taken; // placed labels grown by the gap
    for (int k = 0; k < labels.size(); ++k) {
        const CurveLabel &l = labels[k];
        if (l.path.isEmpty())
            continue;
        PlacedLabel best;
        qreal bestOverlap = -1;
        // The outer loop ends too once a spot with no overlap has been found.
        for (int i = 0; i < l.path.size() && bestOverlap != 0; ++i) {
            for (const Qt::Alignment side : sides) {
                const QRectF r = rectAt(l.path[i], l.size, side);
                if (!area.contains(r))
                    continue;
                qreal overlap = 0;
                for (const QRectF &t : taken)
                    overlap += overlapArea(r, t);
                if (bestOverlap < 0 || overlap < bestOverlap) {
                    best = {i, side, r};
                    bestOverlap = overlap;
                    if (overlap == 0)
                        break;
                }
            }
        }
        // The clamp to the left and top edges comes last, so a label wider or taller than the area
        // starts at its left or top edge.
        if (bestOverlap < 0) {
            // Nowhere inside the plot (a plot smaller than the label): at its most wanted point,
            // moved into the plot as far as it goes.
            QRectF r = rectAt(l.path.first(), l.size, sides[0]);
            r.moveLeft(qMin(r.left(), area.right() - r.width()));
            r.moveLeft(qMax(r.left(), area.left()));
            r.moveTop(qMin(r.top(), area.bottom() - r.height()));
            r.moveTop(qMax(r.top(), area.top()));
            best = {-1, sides[0], r};
        }
        placed[k] = best;
        // Grown by `gap` on every side: with 4 the next labels keep 4 pixels away from this one.
        taken << best.rect.adjusted(-gap, -gap, gap, gap);
    }
    return placed;
}

// Runs after each plot layout, for visible labels bound to an existing series. Each curve is
// sampled in pixels, with the data coordinates of every sample kept alongside, so the chosen index
// maps back to data coordinates and the label stays on its curve when the axes change.
void Chart::layoutLabels()
{
    struct Follower
    {
        Label *label;
        QVector<QPointF> coords; // data coordinates of the path points
    };
    QVector<Follower> followers;
    QVector<CurveLabel> requests;
    // 2 pixels inside the axis rect, so a placed label keeps off the axis lines.
    const QRectF area = plotArea().adjusted(2, 2, -2, -2);
    for (const auto &l : m_labels) {
        const Series *s = series(l->series);
        if (!s || !l->item->visible())
            continue;
        QCPAxis *xAxis = l->item->position->keyAxis();
        QCPAxis *yAxis = l->item->position->valueAxis();
        if (!xAxis || !yAxis)
            continue;
        // The curve from its right end (where the label has always stood) towards its left end,
        // in steps of a few pixels, where it is in view.
        Follower f{l.get(), {}};
        CurveLabel request;
        const QPointF topLeft = l->item->topLeft->pixelPosition();
        const QPointF bottomRight = l->item->bottomRight->pixelPosition();
        // The label's current size on screen, from its last layout.
        request.size = QSizeF(qAbs(bottomRight.x() - topLeft.x()), qAbs(bottomRight.y() - topLeft.y()));
        auto pixel = [&](const QPointF &c) {
            return QPointF(xAxis->coordToPixel(c.x()), yAxis->coordToPixel(c.y()));
        };
        for (int i = int(s->data.size()) - 1; i >= 0; --i) {
            const QPointF a = s->data[i];
            const QPointF b = i > 0 ? s->data[i - 1] : a;
            const QPointF pa = pixel(a), pb = pixel(b);
            // A 10-pixel segment gives 3 steps at u = 0, 1/3 and 2/3; its far end is sampled as
            // the next segment's start, and the first data point is sampled once by itself.
            const int steps = i > 0 ? qMax(1, int(std::ceil(QLineF(pa, pb).length() / kLabelStep))) : 1;
            for (int t = 0; t < steps; ++t) {
                const qreal u = qreal(t) / steps;
                const QPointF p = pa + (pb - pa) * u;
                if (!area.contains(p))
                    continue;
                request.path << p;
                f.coords << a + (b - a) * u;
            }
        }
        followers << f;
        requests << request;
    }
    if (followers.isEmpty())
        return;
    const QVector<PlacedLabel> placed = PlaceCurveLabels(requests, area, kLabelGap);
    for (int k = 0; k < followers.size(); ++k) {
        QCPItemText *item = followers[k].label->item;
        const PlacedLabel &p = placed[k];
        // A spot on the path is stored in data coordinates; the fallback is a fixed pixel position
        // of the top-left corner.
        if (p.pathIndex >= 0) {
            item->setPositionAlignment(p.alignment);
            item->position->setCoords(followers[k].coords[p.pathIndex]);
        } else if (!p.rect.isEmpty()) {
            item->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
            item->position->setPixelPosition(p.rect.topLeft());
        }
        // Without a path the curve is out of view, and so is the label at its old place.
    }
}

} // namespace zarnik
