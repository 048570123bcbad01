#include "platform/ui/Chart.h"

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

} // namespace
