#pragma once
// The chosen fan's curves read back from the accepted-fan table of the last selection run
// (RAZMDIAP.db in the working folder) by its displayed name, ignoring letter case.
#include "catalogue/FanCurve.h"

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

} // namespace zarnik
