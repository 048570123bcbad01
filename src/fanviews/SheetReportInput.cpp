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

FanReportRequest MakeFanReportRequest(const FanSheetReportInput &in)
{
    const bool smoke = in.kind == SelectionKind::Smoke;
    QStringList values;
    for (const auto &row : in.rows)
        values << row.second;
    FanReportRequest r;
    r.kind = smoke ? FanReportKind::Smoke : FanReportKind::General;
    r.fanName = in.fanName;
    r.curve = in.curve;
    r.Q = in.Q;
    r.P = in.P;
    r.QInput = in.QInput;
    r.PInput = in.PInput;
    r.leftAxisTitle = in.chartLeftAxisTitle;
    r.systemNumber = in.systemNumber;
    r.rows = smoke ? SmokeFanReportRows(in.dutyQ, in.dutyP, in.fullPressure, values, in.systemNumber)
                   : FanReportRows(in.dutyQ, in.dutyP, in.pressureLabel, values, in.systemNumber);
    return r;
}

FanSheetReportInput MakeChooserReportInput(SelectionKind kind, const QStringList &cells, const RunRecord &run,
                                           const FanCurve &curve)
{
    const bool smoke = kind == SelectionKind::Smoke;
    ChosenFan fan;
    FillChosenFan(fan, cells, run, smoke);
    return MakeSheetReportInput(kind, smoke ? MakeSmokeSheet(cells, run) : MakeGeneralSheet(cells, run), fan,
                                run.fullPressure, curve, QString());
}

} // namespace zarnik
