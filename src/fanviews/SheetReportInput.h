#pragma once
// What the characteristics sheet hands to the one-page fan report on "Печать": the chosen fan as
// the chooser handed it over, its curve as read back from the accepted-fan table and the
// designer's system number.
#include "catalogue/FanCurve.h"
#include "fanviews/FanReport.h"
#include "selection/FanHandoff.h"

namespace zarnik {

// The report request of a fan: rows, chart and titles of the one-page report.
FanReportRequest MakeFanReportRequest(const FanHandoff &fan, const FanCurve &curve,
                                      const QString &systemNumber);

} // namespace zarnik
