/*
 * Tests the fan sheet window and the fan chart window by driving their named buttons and reading
 * their grids, titles, series and recorded messages. SetUp writes three accepted fans into a
 * scoped data folder and links each sheet, general and smoke, to its own chart window, so a
 * "Button4" click on a sheet fills and shows that chart. Each test passes a handoff built from
 * chooser cells to showFan and then checks what the windows show. MessageRecorder counts messages
 * across a whole test, so later checks depend on how many came before. ChartWindowTest fills a
 * standalone general chart with the seven-point test curve at a duty flow of 3500 and steps its
 * flow entry.
 */
#include "SheetFixture.h"
#include "TestSupport.h"

#include "common/NumberFormat.h"
#include "common/ui/SpinEdit.h"
#include "fanviews/ChartCurves.h"
#include "fanviews/ui/FanChartWindow.h"
#include "fanviews/ui/FanSheetWindow.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/ui/Chart.h"
#include "selection/FanHandoff.h"
#include "viewers/DimensionPicture.h"
#include "viewers/ui/DrawingWindow.h"
#include "viewers/ui/PhotoWindow.h"

#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// A missing item reads as an empty string, so a row whose cells were never created compares equal
// to a cleared row.
QString cell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

QStringList octaveRow(const QTableWidget *grid, int row)
{
    QStringList levels;
    for (int c = 1; c <= 8; ++c)
        levels << cell(grid, row, c);
    return levels;
}

// Finds the button by object name; if it is missing, the failure message names the button.
void click(QWidget *window, const char *button)
{
    auto *b = window->findChild<QPushButton *>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

class SheetWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteAcceptedFans({{QStringLiteral("ТН 5-4-3"), SheetTestCurve(7)},
                                       {QStringLiteral("ПЛОН 4,5-4-3"), SheetTestCurve(6)},
                                       {QStringLiteral("ЯРМА 4,5-8-3"), SheetTestCurve(6)}}));
        // Without these links the chart button has no window to fill.
        sheet.setChartWindow(&chart);
        smokeSheet.setChartWindow(&smokeChart);
    }

    // What the general chooser does on "Подробно" for a row of these cells.
    void choose(const QStringList &cells)
    {
        sheet.showFan(HandoffOf(FanFamily::General, cells, 3400, 520.5, true));
    }

    // Members are built in declaration order and destroyed in reverse, so the folders, the comma
    // separator and the recorder exist before the windows are built and outlive them.
    ScopedDataFolder data;
    ScopedWorkFolder work;
    ScopedDecimalSeparator comma{QLatin1Char(',')};
    MessageRecorder messages;
    FanChartWindow chart{FanFamily::General};
    FanChartWindow smokeChart{FanFamily::Smoke};
    FanSheetWindow sheet{FanFamily::General};
    FanSheetWindow smokeSheet{FanFamily::Smoke};
};

TEST_F(SheetWindowTest, FilledFromTheHandoffWithTheOctaveRowOfItsKind)
{
    choose(GeneralChooserCells(QStringLiteral("ТН 5-4-3"), 3500, 640, QStringLiteral("78 dB(A)")));
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Зарник: Характеристики вентилятора"));
    EXPECT_EQ(sheet.findChild<QGroupBox *>(QStringLiteral("GroupBox_Res"))->title(),
              QStringLiteral("Характеристики выбранного вентилятора:  ТН 5-4-3"));
    const QTableWidget *grid = sheet.dataGrid();
    ASSERT_EQ(grid->rowCount(), 14);
    EXPECT_EQ(cell(grid, 1, 0), QStringLiteral("Полное давление - Pv, Па"));
    EXPECT_EQ(cell(grid, 1, 1), QStringLiteral("640"));
    EXPECT_EQ(cell(grid, 4, 1), QStringLiteral("диам.500"));
    EXPECT_EQ(cell(grid, 7, 0), QStringLiteral("Шум к выходу - Lw, dB(A)"));
    EXPECT_EQ(cell(grid, 10, 0), QStringLiteral("Масса, кг"));
    EXPECT_EQ(cell(grid, 10, 1), QStringLiteral("42"));

    const QTableWidget *lpi = sheet.octaveGrid();
    EXPECT_EQ(cell(lpi, 0, 0), QStringLiteral("Октавная частота, Гц:"));
    EXPECT_EQ(cell(lpi, 0, 8), QStringLiteral("8000"));
    EXPECT_EQ(cell(lpi, 1, 0), QStringLiteral("Lpi, дБ (на выходе):"));
    // Row 1 holds the levels of an ordinary fan and row 2 those of a ПЛОН fan. Each handoff writes
    // only the row for its kind and clears the other.
    const QStringList ordinary{"70", "72", "67", "74", "72", "73", "68", "62"};
    EXPECT_EQ(octaveRow(lpi, 1), ordinary);

    // A ПЛОН fan writes row 2; row 1 no longer shows the previous fan's levels.
    const QStringList empty(8, QString());
    choose(GeneralChooserCells(QStringLiteral("ПЛОН 4,5-4-3"), 3300, 600, QStringLiteral("78")));
    EXPECT_EQ(octaveRow(lpi, 1), empty);
    const QStringList roof{"75", "80", "76", "73", "75", "67,5", "62,5", "59"};
    EXPECT_EQ(octaveRow(lpi, 2), roof);

    // And back: row 2 is cleared.
    choose(GeneralChooserCells(QStringLiteral("ТН 5-4-3"), 3500, 640, QStringLiteral("78")));
    EXPECT_EQ(octaveRow(lpi, 1), ordinary);
    EXPECT_EQ(octaveRow(lpi, 2), empty);

    // No level: no row shows levels.
    choose(GeneralChooserCells(QStringLiteral("ТН 5-4-3"), 3500, 640, QString()));
    EXPECT_EQ(octaveRow(lpi, 1), empty);
    EXPECT_EQ(octaveRow(lpi, 2), empty);
    // None of the four handoffs raised a message.
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(SheetWindowTest, ChartButtonOpensTheChartWithBothCurvesAndTheDutyPoint)
{
    choose(GeneralChooserCells(QStringLiteral("ТН 5-4-3"), 3500, 640, QStringLiteral("78 dB(A)")));
    // "Button4" is the chart button; it fills the linked chart window from the fan's curve.
    click(&sheet, "Button4");
    ASSERT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    EXPECT_TRUE(chart.isVisible());
    EXPECT_EQ(chart.windowTitle(), QStringLiteral("Зарник: Графики характеристик вентилятора:  ТН 5-4-3"));

    const FanCurve curve = SheetTestCurve(7);
    Chart *c = chart.chart();
    // Both series hold the densified curve, not the raw points, and power is drawn against the
    // right axis (yAxis2).
    EXPECT_EQ(c->seriesData(chart.pressureSeries()), DensifyCurve(curve, CurveArray::P));
    EXPECT_EQ(c->seriesData(chart.powerSeries()), DensifyCurve(curve, CurveArray::Nw));
    EXPECT_EQ(c->plot()->graph(chart.powerSeries())->valueAxis(), c->plot()->yAxis2);

    // The expected duty point comes from the same ChartCurves and PlaceDutyPoint calls at 3500, so
    // the test checks the wiring, not the interpolation.
    const auto duty = PlaceDutyPoint(ChartCurves::FromFanCurve(curve, 3500, true), 3500);
    ASSERT_TRUE(duty.has_value());
    EXPECT_EQ(c->seriesData(chart.pressurePointSeries()), (QVector<QPointF>{{3500, duty->pressure}}));
    EXPECT_EQ(c->seriesData(chart.powerPointSeries()), (QVector<QPointF>{{3500, *duty->power}}));
    EXPECT_EQ(chart.entryText().trimmed(), QStringLiteral("3500"));
}

TEST_F(SheetWindowTest, AFanNoLongerInTheWorkingTableIsReportedNotDrawn)
{
    // "ТН 6,3-4-3" was not written in SetUp, so the chart lookup fails with a message and the
    // chart stays hidden.
    choose(GeneralChooserCells(QStringLiteral("ТН 6,3-4-3"), 3500, 640, QStringLiteral("78")));
    click(&sheet, "Button4");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("Вентилятор \"ТН 6,3-4-3\" не найден")));
    EXPECT_FALSE(chart.isVisible());
    EXPECT_FALSE(sheet.reportRequest().has_value());
    EXPECT_EQ(messages.texts.size(), 2);
}

TEST_F(SheetWindowTest, PrintCollectsWhatTheReportNeeds)
{
    choose(GeneralChooserCells(QStringLiteral("ТН 5-4-3"), 3500, 640, QStringLiteral("78")));
    sheet.systemNumber()->setText(QStringLiteral("П1"));
    // The request gathers the handoff inputs, the sheet values, the axis caption and the typed
    // system number.
    const auto request = sheet.reportRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->kind, FanFamily::General);
    EXPECT_EQ(request->fanName, QStringLiteral("ТН 5-4-3"));
    EXPECT_EQ(request->curve.n, 7);
    EXPECT_EQ(request->Q, 3500);
    EXPECT_EQ(request->P, 640);
    EXPECT_EQ(request->QInput, 3400);
    EXPECT_EQ(request->PInput, 520.5);
    EXPECT_EQ(request->leftAxisTitle, QStringLiteral("Полное давление, Па"));
    EXPECT_EQ(request->systemNumber, QStringLiteral("П1"));
    // The duty row (rounded, 520.5 ties to even), the eleven sheet rows with the pressure labelled
    // as on the sheet, and the system number last.
    ASSERT_EQ(request->rows.size(), 14);
    // Row 0 is the handoff flow 3400. Row 1 is PInput 520.5, shown as 520.
    EXPECT_EQ(request->rows[0].value, QStringLiteral("3400"));
    EXPECT_EQ(request->rows[1].value, QStringLiteral("520"));
    EXPECT_EQ(request->rows[3].label, QStringLiteral("Полное давление - Pv, Па"));
    EXPECT_EQ(request->rows[3].value, QStringLiteral("640"));
    EXPECT_EQ(request->rows.last().value, QStringLiteral("П1"));
}

TEST_F(SheetWindowTest, PhotographAndDrawingLookUps)
{
    // Small ЯРМА sizes have a photograph of their own; the smoke sheet never uses it.
    choose(GeneralChooserCells(QStringLiteral("ЯРМА 4,5-8-3"), 3000, 500, QStringLiteral("78")));
    // "Button5" is the photograph button. For this small general ЯРМА size the file name carries a
    // "b" suffix ("ЯРМАb.bmp"), while the smoke sheet below asks for "ЯРМА.bmp".
    click(&sheet, "Button5");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0],
              QStringLiteral("Не найден файл:  ЯРМАb.bmp   в каталоге из которого запущена программа"));
    EXPECT_EQ(PhotoWindow::instance()->windowTitle(), QStringLiteral("Зарник: Фотография серии: ЯРМА"));

    smokeSheet.showFan(HandoffOf(FanFamily::Smoke,
                                 SmokeChooserCells(QStringLiteral("ЯРМА 4,5-8-3"), 3000, 500), 0, 0, false));
    click(&smokeSheet, "Button5");
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.texts[1],
              QStringLiteral("Не найден файл:  ЯРМА.bmp   в каталоге из которого запущена программа"));

    // A photograph present is shown without a message.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    // The photograph file is named by the series, the part of the fan name before the space
    // ("ТН.bmp"), and is looked for in the data folder.
    ASSERT_TRUE(picture.save(data.filePath(QStringLiteral("ТН.bmp"))));
    choose(GeneralChooserCells(QStringLiteral("ТН 5-4-3"), 3500, 640, QStringLiteral("78")));
    click(&sheet, "Button5");
    // The count stays at 2: a photograph that is found adds no message.
    EXPECT_EQ(messages.texts.size(), 2);
    EXPECT_FALSE(PhotoWindow::instance()->picture()->pixmap().isNull());
    // PhotoWindow is a process-wide instance, so it is hidden here to keep later tests unaffected.
    PhotoWindow::instance()->hide();

    // The drawing window gets the name and its caption; a missing drawing is reported.
    click(&sheet, "Button3");
    EXPECT_EQ(DimensionPictureName(), QStringLiteral("ТН 5-4-3"));
    EXPECT_EQ(DrawingWindow::instance()->windowTitle(),
              QStringLiteral("Зарник: Основные размеры вентилятора:  ТН 5-4-3"));
    ASSERT_EQ(messages.texts.size(), 3);
    EXPECT_EQ(messages.texts[2],
              QStringLiteral("Не найден файл:  ТН 5-4-3.bmp   в каталоге из которого запущена программа"));
    DrawingWindow::instance()->hide();
}

TEST_F(SheetWindowTest, SmokeSheetHasNoOctavesAndItsChartNoPower)
{
    smokeSheet.showFan(
        HandoffOf(FanFamily::Smoke, SmokeChooserCells(QStringLiteral("ТН 5-4-3"), 3500, 640), 0, 0, false));
    // A smoke sheet builds no octave grid at all, so the accessor returns null rather than an
    // empty table.
    EXPECT_EQ(smokeSheet.octaveGrid(), nullptr);
    EXPECT_EQ(smokeSheet.dataGrid()->rowCount(), 11);
    EXPECT_EQ(cell(smokeSheet.dataGrid(), 6, 1), QStringLiteral("400^"));

    click(&smokeSheet, "Button4");
    ASSERT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(smokeChart.windowTitle(),
              QStringLiteral("Зарник: Графики характеристик вентилятора дымоудаления:  ТН 5-4-3"));
    // -1 means the smoke chart has no power series. Its pressure series is densified to 120 points
    // and carries a single duty point.
    EXPECT_EQ(smokeChart.powerSeries(), -1);
    EXPECT_EQ(smokeChart.chart()->seriesData(smokeChart.pressureSeries()).size(), 120);
    EXPECT_EQ(smokeChart.chart()->seriesData(smokeChart.pressurePointSeries()).size(), 1);
}

// ---- the chart window on its own ----------------------------------------------------------------

class ChartWindowTest : public ::testing::Test
{
protected:
    // The chart is filled at a duty flow of 3500 and shown, so the entry, step and arrow buttons
    // start from that flow.
    void SetUp() override
    {
        window.fill(ChartCurves::FromFanCurve(SheetTestCurve(7), 3500, true), QStringLiteral("Графики"));
        window.show();
        entry = window.findChild<QLineEdit *>(QStringLiteral("Input_RT"));
        step = window.findChild<SpinEdit *>(QStringLiteral("Input_INC_DEC"));
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(step, nullptr);
    }

    // Returns -1 when there is no duty point, or more than one, so "nothing placed" can be checked
    // as a number.
    double pointFlow() const
    {
        const QVector<QPointF> p = window.chart()->seriesData(window.pressurePointSeries());
        return p.size() == 1 ? p[0].x() : -1;
    }

    ScopedDecimalSeparator comma{QLatin1Char(',')};
    MessageRecorder messages;
    FanChartWindow window{FanFamily::General};
    QLineEdit *entry = nullptr;
    SpinEdit *step = nullptr;
};

TEST_F(ChartWindowTest, StepsByFiftyAndFixesTheTypedFlow)
{
    // Default step is 50. Butt_RAITH gives 1000 + 50 = 1050; two clicks of Butt_LEFT give 1050 →
    // 1000 → 950.
    EXPECT_EQ(step->text(), QStringLiteral("50"));
    entry->setText(QStringLiteral("1000"));
    click(&window, "Butt_RAITH");
    EXPECT_EQ(window.entryText().trimmed(), QStringLiteral("1050"));
    EXPECT_EQ(pointFlow(), 1050);
    click(&window, "Butt_LEFT");
    click(&window, "Butt_LEFT");
    EXPECT_EQ(window.entryText().trimmed(), QStringLiteral("950"));
    // 950 lies below the curve's first flow of 1000. The entry still shows 950, but both point
    // series are emptied.
    EXPECT_EQ(pointFlow(), -1); // below the first point: nothing placed
    EXPECT_TRUE(window.chart()->seriesData(window.powerPointSeries()).isEmpty());

    entry->setText(QStringLiteral("2500"));
    // "Button3" places the point at the typed flow with no step, and the power point appears with
    // it.
    click(&window, "Button3");
    EXPECT_EQ(pointFlow(), 2500);
    EXPECT_EQ(window.chart()->seriesData(window.powerPointSeries()).size(), 1);
    EXPECT_TRUE(messages.texts.isEmpty());

    // Activation puts the point back at the operating flow.
    QEvent activate(QEvent::WindowActivate);
    // Activation replaces the typed 2500 with the operating flow 3500 in both the point and the
    // entry.
    QApplication::sendEvent(&window, &activate);
    EXPECT_EQ(pointFlow(), 3500);
    EXPECT_EQ(window.entryText().trimmed(), QStringLiteral("3500"));
}

TEST_F(ChartWindowTest, BadEntriesAreReportedAndChangeNothing)
{
    // An empty entry gives a message ending in eight spaces and returns focus to the entry; the
    // point stays at 3500.
    entry->setText(QString());
    click(&window, "Butt_RAITH");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], QStringLiteral("Ошибочная запись числа: ") + QString(8, QLatin1Char(' ')));
    EXPECT_EQ(window.focusWidget(), entry);
    EXPECT_EQ(pointFlow(), 3500);

    entry->setText(QStringLiteral("2000"));
    // With the separator set to comma, the step "5.0" is rejected, and neither the entry nor the
    // point moves.
    step->setText(QStringLiteral("5.0"));
    click(&window, "Butt_LEFT");
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.texts[1], QStringLiteral("Ошибочная запись числа: 5.0"));
    EXPECT_EQ(window.entryText().trimmed(), QStringLiteral("2000"));
    EXPECT_EQ(pointFlow(), 3500);

    // The reactivation after the message keeps what the user typed.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    EXPECT_EQ(window.entryText().trimmed(), QStringLiteral("2000"));
}

TEST_F(ChartWindowTest, OpensOnTheScreenWithTheFlowAxisSpanningTheCurve)
{
    // The test screen is small (800x800); the window and its buttons fit on it.
    const QRect available = window.screen()->availableGeometry();
    // Checked against the available screen area, so the window also stays clear of any reserved
    // screen edges.
    EXPECT_TRUE(available.contains(window.geometry()));
    auto *close = window.findChild<QPushButton *>(QStringLiteral("Button1"));
    // The close button's rectangle, mapped to window coordinates, must lie inside the window so it
    // can be reached.
    EXPECT_TRUE(window.rect().contains(QRect(close->mapTo(&window, QPoint(0, 0)), close->size())));

    // The curve runs from 1000 to 7000 m3/h: the flow axis starts a little below 1000, the
    // pressure and power axes at zero.
    QCustomPlot *plot = window.chart()->plot();
    // The lower flow bound falls in (500, 1000], a margin below the first curve point.
    EXPECT_GT(plot->xAxis->range().lower, 500);
    EXPECT_LE(plot->xAxis->range().lower, 1000);
    EXPECT_GE(plot->xAxis->range().upper, 7000);
    EXPECT_DOUBLE_EQ(plot->yAxis->range().lower, 0.0);
    EXPECT_DOUBLE_EQ(plot->yAxis2->range().lower, 0.0);
}

// A picture for a look by eye: run under a display with ZARNIK_SCREENSHOT_DIR set, e.g.
//   ZARNIK_SCREENSHOT_DIR=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24"
//   build/tests/test_fanviews --gtest_filter='ChartWindowTest.Screenshot'
TEST_F(ChartWindowTest, Screenshot)
{
    // Skipped unless the variable is set, so normal runs write no files.
    const QString dir = qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZARNIK_SCREENSHOT_DIR to take the picture";
    QDir().mkpath(dir);
    // A separate window is opened with showChart and given 400 ms to paint. grabWindow(0) then
    // captures the whole primary screen, and the file is named after the screen size.
    FanChartWindow fresh(FanFamily::General);
    fresh.fill(ChartCurves::FromFanCurve(SheetTestCurve(7), 3500, true), QStringLiteral("Графики"));
    fresh.showChart();
    QTest::qWait(400);
    const QSize screen = fresh.screen()->size();
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(dir).filePath(QStringLiteral("%1x%2_curve_chart.png").arg(screen.width()).arg(screen.height())));
}

TEST_F(ChartWindowTest, DutyFlowAtTheLastPointPlacesNothingButShowsTheFlow)
{
    // A duty flow equal to the last curve point (7000) places no point, but the entry still shows
    // the flow.
    window.fill(ChartCurves::FromFanCurve(SheetTestCurve(7), 7000, true), QStringLiteral("Графики"));
    EXPECT_EQ(pointFlow(), -1);
    EXPECT_EQ(window.entryText().trimmed(), QStringLiteral("7000"));
}

TEST_F(ChartWindowTest, AFlatPowerCurveGetsARightAxisFromZero)
{
    // Nw is filled at indices 1 to n, so every plotted power value is 1.5.
    FanCurve flat = SheetTestCurve(5);
    for (int i = 1; i <= flat.n; ++i)
        flat.Nw[i] = 1.5;
    window.fill(ChartCurves::FromFanCurve(flat, 3000, true), QStringLiteral("Графики"));
    const QCPRange right = window.chart()->plot()->yAxis2->range();
    EXPECT_DOUBLE_EQ(right.lower, 0.0);
    // A flat power curve gets a fixed right axis from 0 to 2.5.
    EXPECT_DOUBLE_EQ(right.upper, 2.5);
    // Back to automatic scaling for the next fan.
    window.fill(ChartCurves::FromFanCurve(SheetTestCurve(5), 3000, true), QStringLiteral("Графики"));
    // After refilling with a sloped curve the right axis scales itself again. Its top must lie
    // above 0.3 + sqrt(5000)/60 ≈ 1.479 and below the fixed 2.5.
    EXPECT_GT(window.chart()->plot()->yAxis2->range().upper, 0.3 + std::sqrt(5000.0) / 60.0);
    EXPECT_LT(window.chart()->plot()->yAxis2->range().upper, 2.5);
}

} // namespace
