#include "fanviews/ui/SheetPrint.h"

namespace zarnik {

void PrintFanReport(const FanSheetReportInput &input)
{
    // The print form joins here: it fills its rows, chart, titles and drawing from `input` and
    // runs its preview.
    Q_UNUSED(input);
}

} // namespace zarnik
