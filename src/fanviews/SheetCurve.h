#pragma once
// The chosen fan's curves read back from the accepted-fan table of the last selection run
// (RAZMDIAP.db in the working folder) by its displayed name, ignoring letter case.
#include "catalogue/FanCurve.h"
#include "selection/FanHandoff.h"

#include <QString>

namespace zarnik {

struct SheetCurveLoad
{
    bool found = false;
    FanCurve curve;
    QString message; // what to tell the user when the curve cannot be shown
};

// The table may have been replaced by a later run or removed with the working folder between the
// run and the sheet: then the fan is not there, and the message says so instead of an empty chart.
SheetCurveLoad LoadSheetCurve(const QString &fanName);

// A fan handed over by a series browser: its curve read from its row of the family's catalogue,
// located without regard to letter case by catalogue name and speed together with
// - general fans: the manual designation (D below 1) or the diameter of an automatically named fan;
// - smoke-exhaust fans, for the chart: the manual designation when there is one, else the diameter;
// - smoke-exhaust fans, for the print (`forPrint`): the diameter (among several such rows the one
//   with the fan's manual designation is taken, so a namesake is never printed instead).
SheetCurveLoad LoadCatalogueSheetCurve(const FanHandoff &fan, bool forPrint);

// Either of the two, by where the fan comes from.
SheetCurveLoad LoadHandoffCurve(const FanHandoff &fan, bool forPrint);

// Where the chart of a browser fan starts its duty point: 85 % of the curve's last flow in whole
// hundreds, the hundreds rounded to the nearest integer (ties to even): 4230 -> 3600, 1000 -> 800.
double BrowserStartFlow(double lastFlow);

} // namespace zarnik
