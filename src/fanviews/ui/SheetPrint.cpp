#include "fanviews/ui/SheetPrint.h"

#include "fanviews/ui/TQRep_podbor_FORM.h"
#include "viewers/ui/SharedWindow.h"

#include <QApplication>

namespace zarnik {

void PrintFanReport(const FanSheetReportInput &input)
{
    TQRep_podbor_FORM *form = input.kind == SelectionKind::Smoke
                                  ? static_cast<TQRep_podbor_FORM *>(SharedInstance<TQRep_podbor_FORMSMK>())
                                  : SharedInstance<TQRep_podbor_FORM>();
    form->setData(MakeFanReportData(MakeFanReportRequest(input)));
    form->preview(QApplication::activeWindow());
}

} // namespace zarnik
