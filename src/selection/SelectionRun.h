#pragma once
// The selection run: candidates by the user's filters, the acceptance test, the operating point of
// every accepted fan and the rows, curves and labels of the result chooser. The general and the
// smoke-exhaust runs differ only in the catalogue, the density rescaling, the fire-resistance
// filter, the displayed name and the chooser's columns.
#include "catalogue/FanFamily.h"
#include "catalogue/FanRecord.h"
#include "common/Calculation.h"
#include "selection/SearchBand.h"

#include <QColor>
#include <QSet>
#include <QStringList>
#include <vector>

namespace zarnik {

struct SelectionRequest
{
    FanFamily kind = FanFamily::General;
    double Qd = 5000, Pd = 500;
    int band = 15;
    bool fullPressure = false;  // the full-pressure tab was active
    QStringList checkedSeries;  // checked items of the active tab, in list order
    QStringList uncheckedSizes; // captions of unchecked size items
    QSet<int> excludedPoles;    // pole counts whose check box is unchecked
    bool singlePhase = true, threePhase = true;
    // Smoke-exhaust only.
    double temperature = 20;
    QString temperatureText = QStringLiteral("20");
    int fireClass = 0; // 0: 300 °C, 1: 400 °C, 2: 600 °C
    // The modular unit's fan: rectangular duct fans only (Krugl rows never pass), a checked list
    // item stands for one whole catalogue name (not a series), rows are also filtered by impeller
    // diameter and by duct size A*B instead of A, the working tables carry Dlina, and the
    // chooser shows the duct size as A*B.
    bool unitFan = false;
    QStringList uncheckedDiameters; // unit fan: D texts of unchecked diameter items
    QStringList uncheckedDucts;     // unit fan: "A*B" captions of unchecked duct-size items
    // The operating-point bisection stops when a step moves less than this, m3/h. The modular
    // unit's window asks for 0.01: its fan length and velocity follow the operating flow closely.
    double operatingTolerance = 0.5;
    // False for runs that only want the outcome (a schedule runs many at once): Razmchek.db and
    // RAZMDIAP.db are neither locked nor written.
    bool writeWorkingTables = true;
};

struct AcceptedFan
{
    FanRecord row;  // as written to the accepted table (smoke: rescaled curve columns)
    QString name;   // displayed fan name
    FanCurve curve; // the curve the test and the chooser use
    double qop = 0; // operating flow, unrounded
    long long pop = 0;
    QColor color;
    DrawnCurve drawn;
    QStringList cells; // chooser grid columns from 1 on
};

struct SelectionOutcome
{
    // Done; Refused (no series checked); NothingFound (no fan accepted); TooMany (more fans than a
    // chooser lists); Failure (catalogue or working folder).
    using Status = CalcStatus;
    Status status = Status::Failure;
    QStringList messages; // shown when status is not Done
    SearchBand band;
    bool fullPressure = false;
    std::vector<AcceptedFan> fans; // at most 29
    int acceptedCount = 0;         // accepted fans; the run ends at the first one past the limit
    QString leftAxisTitle;
    QVector<QPointF> systemCurve;
    QPointF dutyPoint;
};

// The largest number of fans a chooser lists.
constexpr int kMaxListedFans = 29;

// Whether a catalogue row passes the size, pole, phase and (smoke) fire-resistance filters.
bool IncludeRow(const FanRecord &row, const SelectionRequest &request);

// 293/(T+273): the density ratio of smoke at T °C to air at 20 °C.
double DensityFactor(double temperature);

// The curve colour of fan i (1-based) on the chooser chart.
QColor FanColor(int i);

// Grid header rows of the chooser, columns from 1 on.
// The unit fan's chooser names its size column after the duct ("Размер сечения канала").
QStringList ChooserHeaderTop(FanFamily kind, bool unitFan = false);
QStringList ChooserHeaderBottom(FanFamily kind, bool unitFan = false);

// The duct size of a row as the modular unit names it: A + "*" + B.
QString DuctSizeText(const FanRecord &row);

// Air velocity in the duct connection, m/s; empty when the size is unknown.
std::optional<double> ConnectionVelocity(double qop, const FanRecord &row);

// Runs the selection on the rows of a catalogue, writing Razmchek.db and RAZMDIAP.db into the
// working folder.
SelectionOutcome RunSelection(const SelectionRequest &request, const std::vector<FanRecord> &catalogue);
// The same on the family's catalogue table of the program's catalogue: what "Подбор" and the
// command line run.
SelectionOutcome RunSelection(const SelectionRequest &request);

} // namespace zarnik
