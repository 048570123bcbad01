#pragma once
// The one-page report of a fan straight from a chooser row: what "Подробно" and the sheet hand to
// the print form, built without windows (the command line writes reports this way too).
#include "fanviews/FanReport.h"
#include "selection/ChosenFan.h"

namespace zarnik {

// cells: the chooser grid row from column 1 on; curve: the fan's curve as the run used it.
FanReportRequest MakeChooserReportRequest(const QStringList &cells, const RunRecord &run,
                                          const FanCurve &curve, bool smoke,
                                          const QString &systemNumber = {});

} // namespace zarnik
