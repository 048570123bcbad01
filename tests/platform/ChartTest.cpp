#include "platform/ui/Chart.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace zarnik;

namespace {

TEST(ChartTest, ClickReportsTheNearestSeriesAndZoomRoundTrips)
{
    Chart chart;
    chart.resize(600, 400);
    const int flat = chart.addLine(QStringLiteral("flat"), Qt::blue);
    const int rising = chart.addLine(QStringLiteral("rising"), Qt::red);
    chart.setData(flat, {{0, 100}, {1000, 100}, {2000, 100}});
    chart.setData(rising, {{0, 0}, {1000, 300}, {2000, 600}});
    chart.autoRange();
    chart.show();
    chart.refresh();

    QSignalSpy spy(&chart, &Chart::seriesClicked);
    chart.clickAt({1500, 450});
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), rising);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 3);
    chart.clickAt({500, 500}); // far from both
    EXPECT_EQ(spy.count(), 1);

    // Drag top-left to bottom-right zooms in; a drag the other way restores the full range.
    QCustomPlot *plot = chart.plot();
    const double fullUpper = plot->xAxis->range().upper;
    const QPoint a(plot->xAxis->coordToPixel(500), plot->yAxis->coordToPixel(500));
    const QPoint b(plot->xAxis->coordToPixel(1000), plot->yAxis->coordToPixel(100));
    QTest::mousePress(plot, Qt::LeftButton, {}, a);
    QTest::mouseMove(plot, b);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, b);
    EXPECT_NEAR(plot->xAxis->range().upper, 1000, 10);
    EXPECT_LT(chart.visiblePoints(rising), 3);
    QTest::mousePress(plot, Qt::LeftButton, {}, b);
    QTest::mouseMove(plot, a);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, a);
    EXPECT_DOUBLE_EQ(plot->xAxis->range().upper, fullUpper);
}

// What the widget shows now, and what a fresh drawing of the same plot shows.
QImage shown(QCustomPlot *plot)
{
    QApplication::processEvents();
    return plot->grab().toImage();
}
QImage redrawn(QCustomPlot *plot)
{
    plot->replot();
    return plot->grab().toImage();
}

TEST(ChartTest, TheRubberBandGoesWithTheReleaseAndZoomOutReturnsToTheChartsOwnView)
{
    Chart chart;
    chart.resize(600, 400);
    const int curve = chart.addLine(QStringLiteral("curve"), Qt::red);
    chart.setData(curve, {{3000, 700}, {4000, 600}, {5000, 450}, {6000, 250}});
    chart.autoRange(AxisStart::Data, AxisStart::Data);
    chart.show();
    chart.refresh();
    // Let the window settle: the replot its first showing queues would wipe any band.
    QTest::qWait(50);
    QCustomPlot *plot = chart.plot();
    const QCPRange homeX = plot->xAxis->range(), homeY = plot->yAxis->range();
    // A guide drawn afterwards from the axes (as the chooser does) must not move them.
    const int guide = chart.addLine(QString(), Qt::yellow);
    chart.setData(guide, {{homeX.lower, 450}, {4950, 450}});

    const QRectF area = chart.plotArea();
    const QPoint a = (area.topLeft() + QPointF(40, 30)).toPoint();
    const QPoint b = (area.center()).toPoint();
    QTest::mousePress(plot, Qt::LeftButton, {}, a);
    QTest::mouseMove(plot, b);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, b);
    EXPECT_FALSE(plot->selectionRect()->isActive());
    EXPECT_EQ(shown(plot), redrawn(plot)) << "the rubber band stays on screen after the zoom in";
    EXPECT_LT(plot->xAxis->range().size(), homeX.size());

    // Zoom in further, then out: straight back to the first view, not to a fit of what is drawn now.
    QTest::mousePress(plot, Qt::LeftButton, {}, a);
    QTest::mouseMove(plot, b);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, b);
    QTest::mousePress(plot, Qt::LeftButton, {}, b);
    QTest::mouseMove(plot, a);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, a);
    EXPECT_EQ(shown(plot), redrawn(plot)) << "the rubber band stays on screen after the zoom out";
    EXPECT_EQ(plot->xAxis->range(), homeX);
    EXPECT_EQ(plot->yAxis->range(), homeY);
    EXPECT_DOUBLE_EQ(chart.homeBottomLower(), homeX.lower);
    EXPECT_DOUBLE_EQ(chart.homeLeftLower(), homeY.lower);

    // Axes fitted to the data start just below it, never below zero; from zero on request.
    EXPECT_GT(homeX.lower, 2500);
    EXPECT_LT(homeX.lower, 3000);
    chart.removeAllSeries();
    const int near = chart.addLine(QStringLiteral("near zero"), Qt::red);
    chart.setData(near, {{20, 10}, {1000, 5}});
    chart.autoRange(AxisStart::Data, AxisStart::Zero);
    EXPECT_DOUBLE_EQ(plot->xAxis->range().lower, 0.0);
    EXPECT_DOUBLE_EQ(plot->yAxis->range().lower, 0.0);
}

TEST(ChartTest, CurveLabelsKeepClearOfEachOtherInsideThePlot)
{
    const QRectF area(0, 0, 600, 300);
    const QSizeF size(90, 18);
    // Twelve falling curves close together that all end at the same right edge: their labels'
    // first choice is one and the same spot.
    const int curves = 12;
    QVector<CurveLabel> labels;
    for (int k = 0; k < curves; ++k) {
        CurveLabel l;
        l.size = size;
        for (int x = 590; x >= 10; x -= 4)
            l.path << QPointF(x, 150 + (k - 6) * 3 - (590 - x) * 0.2);
        labels << l;
    }
    labels << CurveLabel{}; // a curve out of view
    const QVector<PlacedLabel> placed = PlaceCurveLabels(labels, area, 4);
    ASSERT_EQ(placed.size(), labels.size());
    for (int a = 0; a < curves; ++a) {
        ASSERT_GE(placed[a].pathIndex, 0) << a;
        EXPECT_TRUE(area.contains(placed[a].rect)) << a;
        // The label's corner stands on its curve.
        const QRectF &r = placed[a].rect;
        const QPointF at = labels[a].path[placed[a].pathIndex];
        EXPECT_TRUE(at == r.topLeft() || at == r.topRight() || at == r.bottomLeft() || at == r.bottomRight())
            << a;
        for (int b = a + 1; b < curves; ++b)
            EXPECT_FALSE(placed[a].rect.adjusted(-4, -4, 4, 4).intersects(placed[b].rect)) << a << " " << b;
    }
    // The first label keeps its most wanted place: the curve's right end, below and to the left.
    EXPECT_EQ(placed[0].pathIndex, 0);
    EXPECT_EQ(placed[0].alignment, Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(placed[curves].pathIndex, -1);
    EXPECT_TRUE(placed[curves].rect.isEmpty());

    // A plot smaller than the label: pushed in as far as it goes.
    const QVector<PlacedLabel> tight =
        PlaceCurveLabels({CurveLabel{{QPointF(5, 5)}, QSizeF(90, 18)}}, QRectF(0, 0, 60, 40), 4);
    EXPECT_EQ(tight[0].rect.topLeft(), QPointF(0, 5));
}

} // namespace

TEST(ChartTest, ALongValueAxisTitleGoesOnTwoLinesWhenTheChartIsLow)
{
    const QString title = QStringLiteral("Статическое давление при т-ре 20 град. Ц., Па");
    Chart chart;
    chart.setAxisTitles(QStringLiteral("Расход, м3/час"), title);
    chart.resize(600, 190);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    chart.refresh();
    QTest::qWait(20); // the layout after a change of title is redone once
    const QString shown = chart.plot()->yAxis->label();
    // On two lines, broken at a blank near the middle.
    EXPECT_EQ(shown.count(QLatin1Char('\n')), 1) << shown.toStdString();
    EXPECT_EQ(QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')), title);
    EXPECT_EQ(chart.leftAxisTitle(), title);

    // Tall enough again: whole on one line.
    chart.resize(600, 600);
    chart.refresh();
    QTest::qWait(20);
    EXPECT_EQ(chart.plot()->yAxis->label(), title);
}
