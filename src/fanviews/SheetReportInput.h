#pragma once
// Everything the characteristics sheet hands to the one-page fan report on "Печать": the fan and
// its curve, the operating and duty points, the rows of the sheet, the pressure label, the report
// chart's axis title and the system number.
#include "catalogue/FanCurve.h"
#include "fanviews/FanReport.h"
#include "selection/ChosenFan.h"
#include "selection/SelectionRun.h"

#include <QPair>
#include <QString>
#include <QVector>

namespace zarnik {

struct FanSheetReportInput
{
    SelectionKind kind = SelectionKind::General;
    QString fanName;                       // the chosen fan's displayed name
    FanCurve curve;                        // as read back from the accepted-fan table
    double Q = 0, P = 0;                   // operating point
    double QInput = 0, PInput = 0;         // duty point of the run
    long long dutyQ = 0, dutyP = 0;        // duty point rounded to integers
    QVector<QPair<QString, QString>> rows; // the sheet rows, label and value
    QString pressureLabel;                 // the label of the pressure row
    QString chartLeftAxisTitle;            // the report chart's left axis
    QString fireText;                      // smoke-exhaust fans: fire-resistance class
    bool fullPressure = false;             // smoke-exhaust fans: the run's pressure kind
    QString systemNumber;                  // the sheet's "Номер системы"
};

FanSheetReportInput MakeSheetReportInput(SelectionKind kind, const SheetHandoff &handoff,
                                         const ChosenFan &fan, bool fullPressure, const FanCurve &curve,
                                         const QString &systemNumber);

// The report request of a sheet's fan: rows, chart and titles of the one-page report.
FanReportRequest MakeFanReportRequest(const FanSheetReportInput &input);

// The same straight from a chooser row (columns from 1 on) of a run, for reports written without
// opening the sheet.
FanSheetReportInput MakeChooserReportInput(SelectionKind kind, const QStringList &cells, const RunRecord &run,
                                           const FanCurve &curve);

} // namespace zarnik
