#pragma once
// "Печать" of the characteristics sheets: hands the collected fan data to the one-page report.
#include "fanviews/SheetReportInput.h"

namespace zarnik {

void PrintFanReport(const FanReportRequest &request);

} // namespace zarnik
