#include "platform/ui/Chart.h"

#include <QMouseEvent>
#include <QPicture>
#include <QVBoxLayout>
#include <qcustomplot.h>

namespace zarnik {

struct Chart::Series
{
    QString title;
    bool points = false;
    bool rightAxis = false;
    QCPGraph *graph = nullptr;                  // the series' own line or default-coloured points
    QVector<QPair<QColor, QCPGraph *>> byColor; // points painted in their own colours
    QVector<QCPItemText *> marks;
    QVector<QPointF> data;
    QCPScatterStyle scatter;
};

struct Chart::Label
{
    QCPItemText *item = nullptr;
    int frameWidth = 1;
};

namespace {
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
    m_plot->setSelectionRectMode(QCP::srmCustom); // draws the rubber band; the zoom is ours
    connect(m_plot, &QCustomPlot::mousePress, this, &Chart::onPress);
    connect(m_plot, &QCustomPlot::mouseRelease, this, &Chart::onRelease);
}

Chart::Series *Chart::series(int id) const
{
    return (id >= 0 && id < m_series.size()) ? m_series[id] : nullptr;
}

int Chart::addLine(const QString &title, const QColor &color, int width, bool rightAxis, Qt::PenStyle style)
{
    auto *s = new Series;
    s->title = title;
    s->rightAxis = rightAxis;
    s->graph = m_plot->addGraph(m_plot->xAxis, rightAxis ? m_plot->yAxis2 : m_plot->yAxis);
    s->graph->setName(title);
    s->graph->setPen(QPen(color, width, style));
    s->graph->setLineStyle(QCPGraph::lsLine);
    m_series << s;
    return int(m_series.size()) - 1;
}

int Chart::addPoints(const QString &title, PointShape shape, int size, const QColor &edge, const QColor &fill,
                     bool rightAxis)
{
    auto *s = new Series;
    s->title = title;
    s->points = true;
    s->rightAxis = rightAxis;
    s->scatter = QCPScatterStyle(toShape(shape), edge, fill, size);
    s->graph = m_plot->addGraph(m_plot->xAxis, rightAxis ? m_plot->yAxis2 : m_plot->yAxis);
    s->graph->setName(title);
    s->graph->setLineStyle(QCPGraph::lsNone);
    s->graph->setScatterStyle(s->scatter);
    m_series << s;
    return int(m_series.size()) - 1;
}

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
    s.byColor.append({color, g});
    return g;
}

void Chart::setData(int id, const QVector<QPointF> &points)
{
    clearSeries(id);
    Series *s = series(id);
    if (!s)
        return;
    s->data = points;
    for (const QPointF &p : points)
        s->graph->addData(p.x(), p.y());
}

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
        s->marks << text;
    }
}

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
    if (Series *s = series(id))
        s->graph->setPen(QPen(color, width, s->graph->pen().style()));
}

void Chart::setSeriesVisible(int id, bool visible)
{
    if (Series *s = series(id)) {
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

int Chart::seriesCount() const
{
    return int(m_series.size());
}

void Chart::removeAllSeries()
{
    for (Series *s : m_series) {
        for (QCPItemText *t : s->marks)
            m_plot->removeItem(t);
        delete s;
    }
    m_series.clear();
    m_plot->clearGraphs();
}

int Chart::addLabel(const QPointF &at, const QString &text, const QColor &textColor, const QColor &frameColor,
                    int frameWidth, const QColor &background, bool rightAxis)
{
    auto *label = new Label;
    label->item = new QCPItemText(m_plot);
    label->item->position->setAxes(m_plot->xAxis, rightAxis ? m_plot->yAxis2 : m_plot->yAxis);
    label->item->position->setCoords(at);
    label->item->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label->item->setText(text);
    label->item->setColor(textColor);
    label->item->setPadding(QMargins(3, 1, 3, 1));
    label->item->setClipToAxisRect(true);
    m_labels << label;
    const int id = int(m_labels.size()) - 1;
    setLabelStyle(id, frameColor, frameWidth, background);
    return id;
}

void Chart::setLabelStyle(int id, const QColor &frameColor, int frameWidth, const QColor &background)
{
    if (id < 0 || id >= m_labels.size())
        return;
    m_labels[id]->frameWidth = frameWidth;
    m_labels[id]->item->setPen(QPen(frameColor, frameWidth));
    m_labels[id]->item->setBrush(background);
}

void Chart::setLabelPosition(int id, const QPointF &at)
{
    if (id >= 0 && id < m_labels.size())
        m_labels[id]->item->position->setCoords(at);
}

void Chart::setLabelAlignment(int id, Qt::Alignment alignment)
{
    if (id >= 0 && id < m_labels.size())
        m_labels[id]->item->setPositionAlignment(alignment);
}

void Chart::setLabelVisible(int id, bool visible)
{
    if (id >= 0 && id < m_labels.size())
        m_labels[id]->item->setVisible(visible);
}

QColor Chart::labelBackground(int id) const
{
    return (id >= 0 && id < m_labels.size()) ? m_labels[id]->item->brush().color() : QColor();
}

int Chart::labelFrameWidth(int id) const
{
    return (id >= 0 && id < m_labels.size()) ? m_labels[id]->frameWidth : 0;
}

QPointF Chart::labelPosition(int id) const
{
    return (id >= 0 && id < m_labels.size()) ? m_labels[id]->item->position->coords() : QPointF();
}

int Chart::labelCount() const
{
    return int(m_labels.size());
}

void Chart::clearLabels()
{
    for (Label *l : m_labels) {
        m_plot->removeItem(l->item);
        delete l;
    }
    m_labels.clear();
}

void Chart::setAxisTitles(const QString &bottom, const QString &left, const QString &right)
{
    m_plot->xAxis->setLabel(bottom);
    m_plot->yAxis->setLabel(left);
    m_plot->yAxis2->setLabel(right);
}

QString Chart::leftAxisTitle() const
{
    return m_plot->yAxis->label();
}

void Chart::setRightAxisVisible(bool visible)
{
    m_plot->yAxis2->setVisible(visible);
    m_plot->yAxis2->setTickLabels(visible);
}

void Chart::setBottomRange(double lower, double upper)
{
    m_fixedBottom = true;
    m_plot->xAxis->setRange(lower, upper);
}

void Chart::setLeftRange(double lower, double upper)
{
    m_fixedLeft = true;
    m_plot->yAxis->setRange(lower, upper);
}

void Chart::setRightRange(double lower, double upper)
{
    m_fixedRight = true;
    m_plot->yAxis2->setRange(lower, upper);
}

void Chart::autoRange(bool fromZero)
{
    m_rangeFromZero = fromZero;
    m_fixedBottom = m_fixedLeft = m_fixedRight = false;
    bool any = false;
    QCPRange x, yl, yr;
    bool anyLeft = false, anyRight = false;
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
    // Flow and pressure axes of one fan start at zero: the engineer reads values off them.
    auto fit = [fromZero](const QCPRange &r, double margin) {
        const double pad = margin * qMax(1.0, r.size());
        return fromZero ? QCPRange(qMin(0.0, r.lower), r.upper + pad)
                        : QCPRange(r.lower - pad, r.upper + pad);
    };
    if (any)
        m_plot->xAxis->setRange(fit(x, 0.04));
    if (anyLeft)
        m_plot->yAxis->setRange(fit(yl, 0.08));
    if (anyRight)
        m_plot->yAxis2->setRange(fit(yr, 0.08));
}

double Chart::bottomLower() const
{
    return m_plot->xAxis->range().lower;
}

double Chart::leftLower() const
{
    return m_plot->yAxis->range().lower;
}

void Chart::setPlotBackground(const QColor &color)
{
    m_plot->axisRect()->setBackground(color);
}

void Chart::refresh()
{
    m_plot->replot();
}

void Chart::render(QPainter *painter, const QRectF &target)
{
    QPicture picture;
    {
        QCPPainter p(&picture);
        m_plot->toPainter(&p, int(target.width()), int(target.height()));
    }
    painter->save();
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
    for (const QPointF &p : s->data) {
        if (xr.contains(p.x()) && yr.contains(p.y()))
            ++count;
    }
    return count;
}

void Chart::onPress(QMouseEvent *event)
{
    m_pressPos = event->pos();
    m_dragging = true;
}

void Chart::onRelease(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    const QPoint end = event->pos();
    const QPoint delta = end - m_pressPos;
    if (qAbs(delta.x()) < 5 && qAbs(delta.y()) < 5) {
        handleClick(event->position());
        return;
    }
    if (delta.x() > 0 && delta.y() > 0) {
        const QRect r = QRect(m_pressPos, end).normalized();
        m_plot->xAxis->setRange(m_plot->xAxis->pixelToCoord(r.left()),
                                m_plot->xAxis->pixelToCoord(r.right()));
        m_plot->yAxis->setRange(m_plot->yAxis->pixelToCoord(r.bottom()),
                                m_plot->yAxis->pixelToCoord(r.top()));
        if (m_plot->yAxis2->visible())
            m_plot->yAxis2->setRange(m_plot->yAxis2->pixelToCoord(r.bottom()),
                                     m_plot->yAxis2->pixelToCoord(r.top()));
    } else {
        const bool fb = m_fixedBottom, fl = m_fixedLeft, fr = m_fixedRight;
        const QCPRange xb = m_plot->xAxis->range(), yl = m_plot->yAxis->range(), yr = m_plot->yAxis2->range();
        autoRange(m_rangeFromZero);
        // Axes the window fixed on purpose keep their range on restore.
        if (fb)
            setBottomRange(xb.lower, xb.upper);
        if (fl)
            setLeftRange(yl.lower, yl.upper);
        if (fr)
            setRightRange(yr.lower, yr.upper);
    }
    m_plot->replot();
}

void Chart::handleClick(const QPointF &pixel)
{
    double best = 1e9;
    int hit = -1;
    for (int i = 0; i < m_series.size(); ++i) {
        Series *s = m_series[i];
        if (!s->graph->visible())
            continue;
        QVector<QCPGraph *> graphs{s->graph};
        for (auto &pair : s->byColor)
            graphs << pair.second;
        for (QCPGraph *g : graphs) {
            if (g->data()->isEmpty())
                continue;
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
    m_plot->replot();
    const QPointF pixel(m_plot->xAxis->coordToPixel(dataPoint.x()),
                        m_plot->yAxis->coordToPixel(dataPoint.y()));
    handleClick(pixel);
}

} // namespace zarnik
