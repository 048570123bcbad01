// The calculation windows on a laptop's working area (1280 x 720, a 1920 x 1080 screen at 150 %)
// as well as on 1366 x 768 and 1920 x 1080: the browsers' charts tall enough for their axis titles,
// the smoke-exhaust selection's filters whole. With ZARNIK_SCREENSHOT_DIR set the windows are also
// saved as pictures for a look by eye (e.g. under QT_SCALE_FACTOR=1.5).
#include "TestPaths.h"
#include "TestSupport.h"
#include "app/ui/MainWindow.h"
#include "browser/ui/SeriesBrowserWindow.h"
#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "platform/ui/Chart.h"
#include "platform/ui/SharedWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <qcustomplot.h>

using namespace zarnik;

namespace {

// Runs each layout check at the three working-area sizes listed here; kWorkingAreas.front() is the
// 1280 x 720 laptop area. The fixture's open() resizes the frame, fires a menu action by its
// object name and returns the widget of the MDI subwindow that is then active. shoot() saves a
// grab of the whole frame, but only when the screenshot variable is set. Each loop closes all
// subwindows after a case, so the next open() gets its own new window as the active one and not a
// leftover.
const QList<QSize> kWorkingAreas = {QSize(1280, 720), QSize(1366, 768), QSize(1920, 1080)};

class LayoutFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the frame is built, so whatever the frame reads when it is created comes from
        // the build directory.
        DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
        form = std::make_unique<MainWindow>();
        form->show();
    }
    void TearDown() override
    {
        // Subwindows are closed while the frame still exists. The shared windows are deleted only
        // after the frame has gone, and the path is cleared so later tests do not inherit it.
        form->MdiArea()->closeAllSubWindows();
        form.reset();
        DeleteSharedWindows();
        DataFolder::setPath(QString());
    }

    QWidget *open(const char *action, const QSize &area)
    {
        // The frame is resized before the action fires, so the new window is first laid out at the
        // tested size. processEvents then lets showing and layout finish before the window is
        // measured.
        form->resize(area);
        form->findChild<QAction *>(QString::fromLatin1(action))->trigger();
        QApplication::processEvents();
        QMdiSubWindow *sub = form->MdiArea()->activeSubWindow();
        // Returns nullptr when the action opened no active subwindow; callers assert on that.
        return sub ? sub->widget() : nullptr;
    }

    void shoot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR");
        // Without the variable the method does nothing, so the layout assertions run the same
        // either way.
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        // Pending repaints and layout are flushed so the picture matches what would be shown on
        // screen.
        QApplication::processEvents();
        form->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    test::ScopedWorkFolder work;
    MessageRecorder messages;
    std::unique_ptr<MainWindow> form;
};

// The lines of an axis title fit along the axis.
void expectTitleFits(QCPAxis *axis, const QString &where)
{
    const QFontMetrics metrics(axis->labelFont());
    int longest = 0;
    for (const QString &line : axis->label().split(QLatin1Char('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    // A vertical axis runs its title along the rect's height, a horizontal one along its width.
    const int along =
        axis->orientation() == Qt::Vertical ? axis->axisRect()->height() : axis->axisRect()->width();
    EXPECT_LE(longest, along) << where.toStdString() << ": \"" << axis->label().toStdString() << "\"";
}

TEST_F(LayoutFixture, BrowserChartsHoldTheirAxisTitles)
{
    for (const QSize &area : kWorkingAreas) {
        for (const char *action : {"FileNewItem_XAR", "N6"}) {
            const QString where =
                QStringLiteral("%1 at %2x%3").arg(QLatin1String(action)).arg(area.width()).arg(area.height());
            auto *browser = qobject_cast<SeriesBrowserWindow *>(open(action, area));
            ASSERT_NE(browser, nullptr) << where.toStdString();
            // Selects the third name in the list, and the events are processed so the chart
            // reflects the selection before anything is measured.
            browser->nameList()->setCurrentRow(2);
            QApplication::processEvents();
            Chart *chart = browser->findChild<Chart *>(QStringLiteral("Chart1"));
            // The replot brings the axis rect geometry up to date; without it the sizes could
            // still be those from before the selection.
            chart->plot()->replot();
            expectTitleFits(chart->plot()->xAxis, where);
            expectTitleFits(chart->plot()->yAxis, where);
            // The chart, not the list or the grid, takes the room a smaller screen lacks.
            EXPECT_GE(chart->height(), browser->height() * 2 / 5) << where.toStdString();
            shoot(QStringLiteral("browser_%1_%2x%3")
                      .arg(QLatin1String(action))
                      .arg(area.width())
                      .arg(area.height()));
            form->MdiArea()->closeAllSubWindows();
        }
    }
}

TEST_F(LayoutFixture, SmokeSelectionFiltersAreWhole)
{
    for (const QSize &area : kWorkingAreas) {
        const QString where = QStringLiteral("%1x%2").arg(area.width()).arg(area.height());
        QWidget *window = open("N5", area);
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        auto *scroll = window->findChild<QScrollArea *>(QStringLiteral("InputsScroll"));
        ASSERT_NE(scroll, nullptr);
        for (QCheckBox *box : window->findChildren<QCheckBox *>()) {
            // Boxes hidden relative to the window have no geometry that matters, so they are
            // skipped.
            if (!box->isVisibleTo(window))
                continue;
            // A width below the size hint would clip the box's text.
            EXPECT_GE(box->width(), box->sizeHint().width())
                << where.toStdString() << " " << box->text().toStdString();
            // The box's top-left corner is mapped into viewport coordinates. QRect::right() is
            // left + width - 1, so a box at x 10 that is 200 px wide has right() 209, and it
            // passes in a viewport at least 209 px wide.
            const QRect inViewport(box->mapTo(scroll->viewport(), QPoint(0, 0)), box->size());
            EXPECT_LE(inViewport.right(), scroll->viewport()->width())
                << where.toStdString() << " " << box->text().toStdString();
        }
        shoot(QStringLiteral("smoke_selection_%1").arg(where));
        form->MdiArea()->closeAllSubWindows();
    }
}

// Pictures only (with ZARNIK_SCREENSHOT_DIR): every calculation window at the laptop's working area.
TEST_F(LayoutFixture, CalculationWindowPictures)
{
    // The test only makes pictures, so without the directory it is skipped instead of passing
    // vacuously.
    if (qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "set ZARNIK_SCREENSHOT_DIR to take the pictures";
    for (const char *action :
         {"N26", "FileNewItem", "N9", "N13", "N12", "N14", "N22", "N11", "N24", "ScheduleItem"}) {
        ASSERT_NE(open(action, kWorkingAreas.front()), nullptr) << action;
        shoot(QStringLiteral("window_%1_1280x720").arg(QLatin1String(action)));
        form->MdiArea()->closeAllSubWindows();
    }
}

} // namespace
