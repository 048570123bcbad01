/*
 * Prints a sheet's report by filling the report form for the request's kind and source, then
 * previewing it over the active window.
 */
#include "fanviews/ui/SheetPrint.h"

#include "fanviews/ui/FanReportForm.h"

#include <QApplication>

namespace zarnik {

void PrintFanReport(const FanReportRequest &request)
{
    FanReportForm *form = FanReportForm::of(request.kind, request.source);
    form->setData(MakeFanReportData(request));
    form->preview(QApplication::activeWindow());
}

} // namespace zarnik
