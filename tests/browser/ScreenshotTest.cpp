// Pictures of the browsers with the shipped catalogue, for a look by eye: run under a display with
// ZARNIK_SCREENSHOT_DIR set, e.g. (one command line)
//   ZARNIK_SCREENSHOT_DIR=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24"
//   build/tests/test_browser --gtest_filter='Screenshots.*'
// Without the variable the test is skipped.
#include "TestPaths.h"
#include "browser/SeriesTable.h"
#include "browser/ui/SeriesBrowserWindow.h"
#include "browser/ui/SeriesReportForm.h"
#include "catalogue/CatalogueDb.h"
#include "fanviews/ui/FanChartWindow.h"
#include "fanviews/ui/FanReportForm.h"
#include "fanviews/ui/FanSheetWindow.h"
#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "platform/ui/SharedWindow.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {
// Lets pending events run and waits 150 ms so layout and painting are done, then grabs the widget
// into a file in dir.
void shoot(QWidget *w, const QString &dir, const QString &name)
{
    QApplication::processEvents();
    QTest::qWait(150);
    w->grab().save(QDir(dir).filePath(name));
}
} // namespace

TEST(Screenshots, Browsers)
{
    const QString dir = qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZARNIK_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    // Points the data folder at the build's bin directory, where the shipped catalogue is, and
    // drops any catalogue connection left from before.
    DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
    CloseCatalogue();
    // Messages are recorded rather than shown, and none are expected over the whole run.
    MessageRecorder messages;
    for (FanFamily family : {FanFamily::General, FanFamily::Smoke}) {
        const QString tag = IsSmoke(family) ? QStringLiteral("smoke") : QStringLiteral("general");
        SeriesBrowserWindow w(family);
        w.resize(1400, 950);
        w.show();
        // Setting the current row loads that name, as in the first browser test, and fan 1 is then
        // highlighted.
        w.nameList()->setCurrentRow(IsSmoke(family) ? 2 : 5);
        w.selectFan(1);
        shoot(&w, dir, QStringLiteral("browser_%1.png").arg(tag));
        // The series report is built from the window's present listing and written as a PDF.
        SeriesReportForm::of(family)->setData(MakeSeriesReportData(w.listing()));
        WriteReportPdf(SeriesReportForm::of(family)->report(),
                       QDir(dir).filePath(QStringLiteral("series_report_%1.pdf").arg(tag)));
        w.openDetails();
        FanSheetWindow *sheet = FanSheetWindow::of(family, FanSource::Browser);
        shoot(sheet, dir, QStringLiteral("browser_sheet_%1.png").arg(tag));
        sheet->openChart();
        shoot(sheet->chartWindow(), dir, QStringLiteral("browser_chart_%1.png").arg(tag));
        // The fan report PDF is written only when the sheet gives a request.
        if (const auto request = sheet->reportRequest()) {
            FanReportForm *form = FanReportForm::of(family, FanSource::Browser);
            form->setData(MakeFanReportData(*request));
            form->writePdf(QDir(dir).filePath(QStringLiteral("browser_fan_report_%1.pdf").arg(tag)));
        }
    }
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    // The shared windows, the catalogue connection and the data folder path are reset for the
    // tests that follow.
    DeleteSharedWindows();
    CloseCatalogue();
    DataFolder::setPath(QString());
}
