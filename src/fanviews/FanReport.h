#pragma once
// What the one-page fan report shows, and the rules that turn a chosen fan into it: the chart
// content (densified curve, system curve, requested and operating points), the titles, the
// label/value rows and the dimension drawing. No windows here: the print form lays the data out.
#include "catalogue/FanCurve.h"
#include "catalogue/FanFamily.h"
#include "common/Letterhead.h"
#include "selection/FanHandoff.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace zarnik {

struct FanReportRow
{
    QString label;
    QString value;
};

struct FanReportChart
{
    QVector<QPointF> curve;  // Series1: the pressure curve, densified
    QVector<QPointF> system; // Series2: the system curve through the origin and the operating point
    QPointF requested;       // Series4: the duty point the designer asked for
    QPointF operating;       // Series3: the operating point, pressure rounded to an integer
    QString operatingMark;   // the value written beside the operating point
};

struct FanReportData
{
    FanFamily kind = FanFamily::General;
    FanSource source = FanSource::Selection;
    Letterhead letterhead;
    QString reportTitle;     // preview window, print job and PDF title
    QString heading;         // QRLabel7
    QString fanName;         // QRLabel6
    QString bottomAxisTitle; // chart
    QString leftAxisTitle;
    QString rightAxisTitle;
    FanReportChart chart;
    // The browser's general report draws the power curve on the right axis (empty otherwise),
    // fixed from 0 when the curve is flat.
    QVector<QPointF> power;
    std::optional<double> powerAxisMaximum;
    QVector<FanReportRow> rows; // 14 rows (general) or 12 rows (smoke), the system number last
    QString systemNumber;       // QRLabel_Num_system
    QString drawingHeading;     // QRLabel37
    QString drawingFile;        // QRImageRasm: absolute path, empty when there is no drawing
    QString bottomPictureFile;  // the fixed picture at the bottom, a file of the data folder
};

// The dotted system curve P = (p/q^2)*Q^2 from the origin: 22 points ending at 1.05*q (general),
// 32 points ending at 31/30*q (smoke). Empty when q is not a positive finite flow.
QVector<QPointF> SystemCurve(double q, double p, FanFamily kind);

// Everything the report chart shows for a fan with operating point (q, p) and duty point
// (qInput, pInput). The duty point is drawn wherever it lies, even off the drawn curve.
FanReportChart MakeFanReportChart(const FanCurve &curve, double q, double p, double qInput, double pInput,
                                  FanFamily kind);

struct FanReportTitles
{
    QString reportTitle;
    QString heading;
    QString drawingHeading;
};
// Roof fans with the low-noise series word ПЛОН get their own heading and drawing heading.
FanReportTitles MakeFanReportTitles(const QString &fanName, FanFamily kind);

// The drawing of a fan: its name with every "/" replaced by a blank, + ".bmp", in the data folder,
// else the transliterated name. Empty when neither is a readable picture (the report then shows
// no drawing, without a message). The name itself is not changed.
QString FanDrawingFile(const QString &fanName);

// The report rows of a general fan: the duty point, then the eleven values of the sheet in the
// sheet's order (flow, pressure, diameter, speed, duct size, poles, phases, outlet noise, duct
// velocity, installed power, mass), the pressure row labelled as on the sheet, and the system
// number. Missing values print empty.
QVector<FanReportRow> FanReportRows(long long dutyQ, long long dutyP, const QString &pressureLabel,
                                    const QStringList &sheetValues, const QString &systemNumber);

// The report rows of a smoke-exhaust fan: the duty point, then the nine values of the smoke sheet
// in its order (flow, pressure, diameter, speed, poles, phases, fire resistance, installed power,
// mass) and the system number.
QVector<FanReportRow> SmokeFanReportRows(long long dutyQ, long long dutyP, bool fullPressure,
                                         const QStringList &sheetValues, const QString &systemNumber);

// The report rows of a fan shown from a series browser: the seven values of the browser sheet in
// its order under the report's own labels.
QVector<FanReportRow> BrowserFanReportRows(FanFamily kind, const QStringList &sheetValues);

// The fixed letterhead of the browser reports: the manufacturer's logo, postal address, web address
// and telephone, whatever Org.txt chooses for the selection reports.
Letterhead BrowserLetterhead();

// What a sheet hands to the report.
struct FanReportRequest
{
    FanFamily kind = FanFamily::General;
    FanSource source = FanSource::Selection; // a browser fan has no duty point and no system curve
    QString fanName;
    FanCurve curve;
    double Q = 0, P = 0;           // operating point
    double QInput = 0, PInput = 0; // duty point
    QString leftAxisTitle;
    QVector<FanReportRow> rows;
    QString systemNumber;
};

// The complete report of one fan with the letterhead of the record chosen by Org.txt. Looks the
// drawing up in the data folder.
FanReportData MakeFanReportData(const FanReportRequest &request);

} // namespace zarnik
