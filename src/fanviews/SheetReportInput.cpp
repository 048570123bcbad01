/*
 * Builds the one-page report request for a handed-over fan. It copies the fan's name, curve, duty
 * values and axis titles, then picks the row layout by the fan's source and family.
 */
#include "fanviews/SheetReportInput.h"

namespace zarnik {

FanReportRequest MakeFanReportRequest(const FanHandoff &fan, const FanCurve &curve,
                                      const QString &systemNumber)
{
    QStringList values;
    for (const auto &row : fan.rows)
        values << row.second;
    FanReportRequest r;
    r.kind = fan.family;
    r.source = fan.source;
    r.fanName = fan.name;
    r.curve = curve;
    r.Q = fan.Q;
    r.P = fan.P;
    r.QInput = fan.Qd;
    r.PInput = fan.Pd;
    r.leftAxisTitle = fan.chartLeftAxisTitle;
    r.systemNumber = systemNumber;
    // Browser fans get their rows from the family and the values alone; the duty values and the
    // system number are not passed to the row builder.
    if (fan.source == FanSource::Browser) {
        r.rows = BrowserFanReportRows(fan.family, values);
        return r;
    }
    r.rows = IsSmoke(fan.family)
                 ? SmokeFanReportRows(fan.dutyQ, fan.dutyP, fan.fullPressure, values, systemNumber)
                 : FanReportRows(fan.dutyQ, fan.dutyP, fan.pressureLabel, values, systemNumber);
    return r;
}

} // namespace zarnik
