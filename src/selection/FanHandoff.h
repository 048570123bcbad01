#pragma once
// The fan picked in a result chooser, as the chooser hands it to the characteristics sheet, its
// curve chart and its print form: the numbers as numbers, and the sheet's rows as the chooser
// shows them.
#include "selection/OperatingFigures.h"
#include "selection/SelectionRun.h"

#include <QPair>
#include <QString>
#include <QVector>

namespace zarnik {

// Where the fan comes from: a selection run (its curve is read back from RAZMDIAP.db, it has an
// operating and a duty point) or a series browser (its curve is read from the catalogue row, and
// there is no duty point).
enum class FanSource { Selection, Browser };

struct FanHandoff
{
    FanFamily family = FanFamily::General; // the family of the chooser (general or smoke exhaust)
    FanSource source = FanSource::Selection;
    QString name;                   // displayed fan name, key of the fan in RAZMDIAP.db
    QString catalogueName;          // browser: the catalogue name (at most 25 characters)
    QString manualName;             // general fans with a manual name only
    int D = 0;                      // impeller diameter, 0 when the name is manual
    int N = 0;                      // speed, rpm
    double Q = 0, P = 0;            // operating point as rounded in the chooser
    double Qd = 0, Pd = 0;          // duty point of the run
    long long dutyQ = 0, dutyP = 0; // the duty point rounded to integers
    bool fullPressure = false;      // the run's pressure kind
    // Smoke-exhaust runs.
    int fireClass = 0;
    QString temperatureText;
    QString fireText; // the fire-resistance classes of the fan, as the chooser shows them

    // What the sheet shows.
    QString groupCaption;
    QVector<QPair<QString, QString>> rows; // label, value
    QString pressureLabel;                 // the pressure row's label
    QString chartLeftAxisTitle;            // the print form chart's left axis
    // Efficiency and specific fan power at the operating point (empty when the curve has no power
    // there); shown below the sheet's data.
    std::optional<OperatingFigures> figures;
};

// The hand-off of an accepted fan of a run.
FanHandoff MakeFanHandoff(const AcceptedFan &fan, const SelectionRequest &request);

} // namespace zarnik
