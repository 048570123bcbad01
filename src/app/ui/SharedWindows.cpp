/*
 * Sets up and creates the windows that exist once per run. ConnectSharedWindows only registers the
 * owner and joins each family's chooser to its sheet, so windows are still made on first use.
 * CreateSharedWindows calls it first and then touches every accessor in a fixed order, so each
 * window exists before anything asks for it.
 */
#include "app/ui/SharedWindows.h"

#include "app/ui/AboutDialog.h"
#include "catalogue/FanFamily.h"
#include "fanviews/ui/FanChartWindow.h"
#include "fanviews/ui/FanReportForm.h"
#include "fanviews/ui/FanSheetWindow.h"
#include "platform/ui/SharedWindow.h"
#include "selection/ui/FanChooserWindow.h"
#include "selection/ui/ProgressWindow.h"
#include "viewers/ui/DocumentReportForm.h"

namespace zarnik {

void ConnectSharedWindows(QWidget *owner)
{
    SetSharedWindowOwner(owner);
    // "Подробно" in a chooser fills and shows the sheet of its family with the fan just chosen.
    for (FanFamily family : {FanFamily::General, FanFamily::Smoke}) {
        // The family is captured by value, so each chooser opens its own family's sheet. The sheet
        // is looked up on every call rather than stored.
        FanChooserWindow::setSheetHandler(
            family, [family](const FanHandoff &fan) { FanSheetWindow::of(family)->showFan(fan); });
    }
}

void CreateSharedWindows(QWidget *owner)
{
    ConnectSharedWindows(owner);
    AboutDialog::instance();
    FanChooserWindow::of(FanFamily::General);
    ProgressWindow::instance();
    FanChooserWindow::of(FanFamily::Smoke);
    for (FanFamily family : {FanFamily::General, FanFamily::Smoke}) {
        FanSheetWindow::of(family);
        FanChartWindow::of(family);
    }
    FanReportForm::of(FanFamily::General);
    FanReportForm::of(FanFamily::Smoke);
    DocumentReportForm::instance();
}

} // namespace zarnik
