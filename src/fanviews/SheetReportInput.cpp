#include "fanviews/SheetReportInput.h"

namespace zarnik {

FanSheetReportInput MakeSheetReportInput(SelectionKind kind, const SheetHandoff &handoff,
                                         const ChosenFan &fan, bool fullPressure, const FanCurve &curve,
                                         const QString &systemNumber)
{
    FanSheetReportInput in;
    in.kind = kind;
    in.fanName = fan.Name;
    in.curve = curve;
    in.Q = fan.Q;
    in.P = fan.P;
    in.QInput = fan.QInput;
    in.PInput = fan.PInput;
    in.dutyQ = handoff.dutyQ;
    in.dutyP = handoff.dutyP;
    in.rows = handoff.rows;
    in.pressureLabel = handoff.pressureLabel;
    in.chartLeftAxisTitle = handoff.chartLeftAxisTitle;
    in.fireText = handoff.fireText;
    in.fullPressure = fullPressure;
    in.systemNumber = systemNumber;
    return in;
}

} // namespace zarnik
