/*
 * Builds a fan report request from one chooser row without any window. The smoke or general sheet
 * supplies the value column, the duty point and axis title; FillChosenFan supplies the name and
 * the operating and duty points; the rows come from the family's row builder.
 */
#include "fanviews/ChooserReport.h"

namespace zarnik {

FanReportRequest MakeChooserReportRequest(const QStringList &cells, const RunRecord &run,
                                          const FanCurve &curve, bool smoke, const QString &systemNumber)
{
    const SheetHandoff sheet = smoke ? MakeSmokeSheet(cells, run) : MakeGeneralSheet(cells, run);
    QStringList values;
    // Only the value column of the sheet rows is passed on; the report writes its own labels.
    for (const auto &row : sheet.rows)
        values << row.second;
    ChosenFan fan;
    FillChosenFan(fan, cells, run, smoke);

    FanReportRequest r;
    r.kind = smoke ? FanReportKind::Smoke : FanReportKind::General;
    r.fanName = fan.Name;
    r.curve = curve;
    r.Q = fan.Q;
    r.P = fan.P;
    r.QInput = fan.QInput;
    r.PInput = fan.PInput;
    r.leftAxisTitle = sheet.chartLeftAxisTitle;
    r.systemNumber = systemNumber;
    r.rows = smoke ? SmokeFanReportRows(sheet.dutyQ, sheet.dutyP, run.fullPressure, values, systemNumber)
                   : FanReportRows(sheet.dutyQ, sheet.dutyP, sheet.pressureLabel, values, systemNumber);
    return r;
}

} // namespace zarnik
