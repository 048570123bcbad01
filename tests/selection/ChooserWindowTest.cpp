// The result chooser as a designer meets it: on the shipped catalogue, on a laptop screen and a
// large one.
#include "TestPaths.h"
#include "TestSupport.h"

#include "platform/DataFolder.h"
#include "platform/ui/Chart.h"
#include "platform/ui/ScreenFit.h"
#include "selection/SelectionInput.h"
#include "selection/ui/FanChooserWindow.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// The available area of a 1366x768 laptop screen and of a 1920x1080 monitor (no panels).
const QRect kLaptop(0, 0, 1366, 768);
const QRect kMonitor(0, 0, 1920, 1080);
const QMargins kFrame(4, 32, 4, 4);

TEST(ScreenFitTest, WindowsOpenCentredInsideTheAvailableArea)
{
    struct Case
    {
        const char *what;
        QSize preferred, minimum;
        QRect available;
        QRect expected;
    };
    const Case cases[] = {
        {"fits: centred, frame included", {1200, 820}, {600, 500}, kMonitor, {360, 144, 1200, 820}},
        {"too tall for a laptop: shrunk to the area", {1200, 820}, {600, 500}, kLaptop, {83, 32, 1200, 732}},
        {"a panel on the left and at the top",
         {1200, 820},
         {600, 500},
         {60, 27, 1306, 741},
         {113, 59, 1200, 705}},
        {"the minimum does not fit: top-left stays reachable",
         {1200, 820},
         {900, 700},
         {0, 0, 800, 600},
         {4, 32, 900, 700}},
    };
    for (const Case &c : cases) {
        const QRect r = CentredInArea(c.preferred, c.minimum, c.available, kFrame);
        EXPECT_EQ(r, c.expected) << c.what;
        if (c.minimum.height() <= c.available.height() - 36) {
            EXPECT_TRUE(c.available.contains(r.marginsAdded(kFrame))) << c.what;
        }
    }
}

TEST(ScreenFitTest, APlacedWindowStaysUnlessItLeftTheScreen)
{
    const QSize minimum(600, 500);
    const QRect inside(100, 50, 1000, 600);
    EXPECT_EQ(KeptInArea(inside, minimum, kLaptop, kFrame), inside);
    // Moved off the right edge (or left there by a larger screen): back in by the least distance.
    EXPECT_EQ(KeptInArea(QRect(800, 100, 1000, 600), minimum, kLaptop, kFrame), QRect(362, 100, 1000, 600));
    EXPECT_EQ(KeptInArea(QRect(1500, 900, 1200, 820), minimum, kLaptop, kFrame), QRect(162, 32, 1200, 732));
}

// The general selection of a fresh window (5000 m3/h, 500 Pa, every series of its tab) on the
// shipped catalogue, with the given search band.
SelectionOutcome ShippedRun(FanFamily family, int band, SelectionRequest *request)
{
    SelectionInput in = SelectionInput::defaults(family);
    QString error;
    const SelectionLists lists = LoadSelectionLists(family, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    in.checkedSeries = TabSeries(lists, in.fullPressureTab);
    in.checkedSizes = lists.sizes;
    in.band = band;
    const Validated<SelectionRequest> v = ValidateSelection(in);
    EXPECT_TRUE(v.ok());
    *request = *v.accepted;
    return RunSelection(*request);
}

class ChooserWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR)); }
    void TearDown() override { DataFolder::setPath(QString()); }

    // Fills the chooser with a run and shows it at the size it takes on a screen of `available`.
    void open(FanChooserWindow &chooser, FanFamily family, int band, const QRect &available = kLaptop)
    {
        SelectionRequest request;
        outcome = ShippedRun(family, band, &request);
        ASSERT_EQ(outcome.status, CalcStatus::Done);
        chooser.fill(outcome, request);
        chooser.show();
        chooser.setGeometry(CentredInArea(QSize(1200, 820), chooser.minimumSizeHint(), available, kFrame));
        QApplication::processEvents();
        chooser.chart()->refresh();
    }

    ScopedWorkFolder work;
    SelectionOutcome outcome;
};

TEST_F(ChooserWindowTest, OpensInsideTheScreenWithItsButtonsInView)
{
    // The test screen is small (800x800): the window must still fit with every button.
    FanChooserWindow chooser(FanFamily::General);
    SelectionRequest request;
    chooser.fill(ShippedRun(FanFamily::General, 15, &request), request);
    chooser.show();
    QApplication::processEvents();
    const QRect available = chooser.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(chooser.geometry())) << available.width() << "x" << available.height();
    EXPECT_EQ(chooser.geometry().center().x(), available.center().x());
    const QRect inside = chooser.rect();
    for (QPushButton *b : chooser.findChildren<QPushButton *>()) {
        if (b->isVisibleTo(&chooser)) {
            EXPECT_TRUE(inside.contains(QRect(b->mapTo(&chooser, QPoint(0, 0)), b->size())))
                << b->text().toStdString();
        }
    }
    // Closed and opened again, it stays where the user left it while that is on the screen.
    const QRect moved(available.topLeft() + QPoint(20, 40), chooser.minimumSizeHint());
    chooser.setGeometry(moved);
    chooser.close();
    chooser.show();
    EXPECT_EQ(chooser.geometry(), moved);
    chooser.close();
    chooser.move(available.bottomRight());
    chooser.show();
    EXPECT_TRUE(available.contains(chooser.geometry()));
}

TEST_F(ChooserWindowTest, TheTableKeepsItsHeaderAndShowsEveryColumn)
{
    for (FanFamily family : {FanFamily::General, FanFamily::Smoke}) {
        SCOPED_TRACE(IsSmoke(family) ? "smoke" : "general");
        FanChooserWindow chooser(family);
        open(chooser, family, 15);
        QTableWidget *table = chooser.table();
        QHeaderView *header = table->horizontalHeader();
        // The two documented header rows are the header; the fans start in row 0.
        ASSERT_TRUE(header->isVisible());
        const QStringList top = ChooserHeaderTop(family), bottom = ChooserHeaderBottom(family);
        for (int c = 1; c < table->columnCount(); ++c)
            EXPECT_EQ(table->horizontalHeaderItem(c)->text(), top[c - 1] + QLatin1Char('\n') + bottom[c - 1]);
        ASSERT_EQ(table->rowCount(), chooser.fanCount());
        EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("1"));
        EXPECT_EQ(table->item(0, 1)->text(), chooser.nameList()->item(0)->text());

        // No header and no value is cut: every column is as wide as both need, and the user may
        // widen each one.
        const auto *view = static_cast<const QAbstractItemView *>(table);
        for (int c = 0; c < table->columnCount(); ++c) {
            EXPECT_GE(table->columnWidth(c), header->sectionSizeHint(c)) << "column " << c;
            EXPECT_GE(table->columnWidth(c), view->sizeHintForColumn(c)) << "column " << c;
            EXPECT_EQ(header->sectionResizeMode(c), QHeaderView::Interactive);
        }
        // At least five fan rows in view.
        EXPECT_GE(table->viewport()->height(), 5 * table->rowHeight(0));
    }
}

TEST_F(ChooserWindowTest, AColumnBorderDragWidensTheColumn)
{
    FanChooserWindow chooser(FanFamily::General);
    open(chooser, FanFamily::General, 15);
    QHeaderView *header = chooser.table()->horizontalHeader();
    const int column = 4; // the diameter, once two pixels wide
    const int before = header->sectionSize(column);
    const int border = header->sectionViewportPosition(column) + before - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(border, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(border + 40, y),
                     header->viewport()->mapToGlobal(QPointF(border + 40, y)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(border + 40, y));
    EXPECT_EQ(header->sectionSize(column), before + 40);
}

TEST_F(ChooserWindowTest, ARunStartsWithNoFanChosenAndScrolledToTheStart)
{
    FanChooserWindow chooser(FanFamily::General);
    QSignalSpy chosen(&chooser, &FanChooserWindow::fanSelected);
    open(chooser, FanFamily::General, 30);
    // Focus in the list (as the selection window leaves it) chooses nothing by itself.
    QApplication::setActiveWindow(&chooser);
    chooser.nameList()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(chooser.nameList()->currentRow(), -1);
    EXPECT_TRUE(chooser.table()->selectedItems().isEmpty());
    EXPECT_EQ(chooser.currentFan(), 1); // "Подробно" then takes the row under the cursor
    for (int i = 0; i < chooser.chart()->labelCount(); ++i)
        EXPECT_FALSE(chooser.chart()->labelRaised(i));

    // The user picks a fan far down and scrolls both ways; the next run starts afresh.
    chooser.selectFan(chooser.fanCount());
    chooser.table()->verticalScrollBar()->setValue(chooser.table()->verticalScrollBar()->maximum());
    chooser.table()->horizontalScrollBar()->setValue(chooser.table()->horizontalScrollBar()->maximum());
    ASSERT_GT(chooser.table()->verticalScrollBar()->value(), 0);
    ASSERT_GT(chooser.table()->horizontalScrollBar()->value(), 0);
    chosen.clear();
    open(chooser, FanFamily::General, 15);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(chooser.table()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(chooser.table()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(chooser.nameList()->currentRow(), -1);
    EXPECT_TRUE(chooser.table()->selectedItems().isEmpty());
    EXPECT_EQ(chooser.table()->currentRow(), 0);

    // Keyboard down in the list chooses the first fan.
    QTest::keyClick(chooser.nameList(), Qt::Key_Down);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
}

TEST_F(ChooserWindowTest, FanNamesStandOnTheirCurvesWithoutOverlapping)
{
    // 13 fans with the default band, 27 with the widest; on a laptop and on a large screen.
    for (int band : {15, 30}) {
        for (const QRect &screen : {kLaptop, kMonitor}) {
            FanChooserWindow chooser(FanFamily::General);
            open(chooser, FanFamily::General, band, screen);
            SCOPED_TRACE(QStringLiteral("%1 fans, %2 px wide")
                             .arg(chooser.fanCount())
                             .arg(screen.width())
                             .toStdString());
            Chart *chart = chooser.chart();
            ASSERT_EQ(chart->labelCount(), chooser.fanCount());
            const QRectF area = chart->plotArea();
            QVector<QRectF> rects;
            for (int k = 0; k < chart->labelCount(); ++k) {
                const QRectF r = chart->labelRect(k);
                EXPECT_TRUE(area.contains(r)) << "label " << k;
                // On its own curve: the label's anchor is a point of the curve.
                const QPointF at = chart->labelPosition(k);
                const QVector<QPointF> curve =
                    chart->seriesData(chart->seriesCount() - chooser.fanCount() + k);
                ASSERT_GE(curve.size(), 2);
                EXPECT_GE(at.x(), curve.first().x() - 1e-6);
                EXPECT_LE(at.x(), curve.last().x() + 1e-6);
                rects << r;
            }
            for (int a = 0; a < rects.size(); ++a) {
                for (int b = a + 1; b < rects.size(); ++b)
                    EXPECT_FALSE(rects[a].intersects(rects[b])) << "labels " << a << " and " << b;
            }
            // The chosen fan's label comes to the top, the others go back.
            chooser.selectFan(3);
            chooser.selectFan(2);
            for (int k = 0; k < chart->labelCount(); ++k)
                EXPECT_EQ(chart->labelRaised(k), k == 1) << "label " << k;
        }
    }
}

TEST_F(ChooserWindowTest, GuidesReachTheAxesAfterAZoomOut)
{
    FanChooserWindow chooser(FanFamily::General);
    open(chooser, FanFamily::General, 15);
    Chart *chart = chooser.chart();
    QCustomPlot *plot = chart->plot();
    const QCPRange homeX = plot->xAxis->range(), homeY = plot->yAxis->range();

    // Zoom into the middle, choose a fan there, zoom out again.
    const QRectF area = chart->plotArea();
    const QPoint from = (area.topLeft() + QPointF(area.width() / 4, area.height() / 4)).toPoint();
    const QPoint to = (area.center() + QPointF(area.width() / 8, area.height() / 8)).toPoint();
    QTest::mousePress(plot, Qt::LeftButton, {}, from);
    QTest::mouseMove(plot, to);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, to);
    ASSERT_GT(plot->xAxis->range().lower, homeX.lower);
    chooser.selectFan(2);
    QTest::mousePress(plot, Qt::LeftButton, {}, to);
    QTest::mouseMove(plot, from);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, from);

    EXPECT_EQ(plot->xAxis->range(), homeX);
    EXPECT_EQ(plot->yAxis->range(), homeY);
    const QVector<QPointF> h = chart->seriesData(chooser.horizontalGuide());
    const QVector<QPointF> v = chart->seriesData(chooser.verticalGuide());
    ASSERT_EQ(h.size(), 2);
    ASSERT_EQ(v.size(), 2);
    EXPECT_LE(h[0].x(), homeX.lower);
    EXPECT_LE(v[0].y(), homeY.lower);
    EXPECT_DOUBLE_EQ(h[1].x(), 0.99 * outcome.fans[1].qop);
    EXPECT_DOUBLE_EQ(v[1].y(), 0.95 * double(outcome.fans[1].pop));
}

// Pictures for a look by eye: run under a display with ZARNIK_SCREENSHOT_DIR set, e.g.
//   ZARNIK_SCREENSHOT_DIR=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24"
//   build/tests/test_selection --gtest_filter='ChooserWindowTest.Screenshots'
// Without the variable the test is skipped.
TEST_F(ChooserWindowTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZARNIK_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    const QString size = QStringLiteral("%1x%2")
                             .arg(QGuiApplication::primaryScreen()->size().width())
                             .arg(QGuiApplication::primaryScreen()->size().height());
    for (FanFamily family : {FanFamily::General, FanFamily::Smoke}) {
        for (int band : {15, 30}) {
            if (IsSmoke(family) && band == 30)
                continue;
            SelectionRequest request;
            const SelectionOutcome run = ShippedRun(family, band, &request);
            FanChooserWindow chooser(family);
            chooser.fill(run, request);
            chooser.show();
            QTest::qWait(400);
            const QString name =
                QStringLiteral("%1_%2_%3fans")
                    .arg(size, IsSmoke(family) ? QStringLiteral("smoke") : QStringLiteral("chooser"))
                    .arg(run.fans.size());
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QDir(dir).filePath(name + QStringLiteral("_screen.png")));
            chooser.selectFan(3);
            QTest::qWait(100);
            chooser.grab().save(QDir(dir).filePath(name + QStringLiteral("_fan3.png")));
            // Zoomed into the middle of the chart, a fan chosen there, zoomed out again.
            QCustomPlot *plot = chooser.chart()->plot();
            const QRectF area = chooser.chart()->plotArea();
            const QPoint from = (area.topLeft() + QPointF(area.width() / 4, area.height() / 4)).toPoint();
            const QPoint to = (area.center() + QPointF(area.width() / 8, area.height() / 8)).toPoint();
            QTest::mousePress(plot, Qt::LeftButton, {}, from);
            QTest::mouseMove(plot, to);
            QTest::mouseRelease(plot, Qt::LeftButton, {}, to);
            chooser.selectFan(2);
            QTest::qWait(100);
            chooser.grab().save(QDir(dir).filePath(name + QStringLiteral("_zoomed.png")));
            QTest::mousePress(plot, Qt::LeftButton, {}, to);
            QTest::mouseMove(plot, from);
            QTest::mouseRelease(plot, Qt::LeftButton, {}, from);
            QTest::qWait(100);
            chooser.grab().save(QDir(dir).filePath(name + QStringLiteral("_zoomed_out.png")));
            // The far end of the table, and the table scrolled down under its header.
            QScrollBar *across = chooser.table()->horizontalScrollBar();
            across->setValue(across->maximum());
            chooser.table()->verticalScrollBar()->setValue(chooser.table()->verticalScrollBar()->maximum());
            QTest::qWait(100);
            chooser.table()->grab().save(QDir(dir).filePath(name + QStringLiteral("_table_end.png")));
        }
    }
}

} // namespace
