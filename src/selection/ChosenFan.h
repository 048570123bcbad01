#pragma once
// The fan picked in a result chooser and the record of the last selection run; both are read by
// the characteristics sheet, its chart and its print form.
#include "selection/SelectionRun.h"

#include <QString>
#include <QVector>

namespace zarnik {

struct ChosenFan
{
    QString Name;       // displayed fan name, key of the fan in RAZMDIAP.db
    QString ManualName; // set only for fans with a manual name
    int D = 0;
    int N = 0;
    double Q = 0, P = 0;           // operating point as rounded in the chooser
    double QInput = 0, PInput = 0; // duty point of the run
};

// Extra fields of the smoke-exhaust chooser's record.
struct ChosenSmokeFan : ChosenFan
{
    int fireClass = 0;
    QString temperatureText;
    bool fullPressure = false;
};

struct RunRecord
{
    double Qd = 0, Pd = 0;
    bool fullPressure = false;
    int count = 0;
    struct Entry
    {
        int slot = 0;
        double qop = 0;
        long long pop = 0;
    };
    QVector<Entry> fans;
    // Smoke-exhaust runs.
    int fireClass = 0;
    QString temperatureText;

    static RunRecord fromOutcome(const SelectionOutcome &o, const SelectionRequest &r);
};

// Program-wide records, one for each chooser.
ChosenFan &GeneralChosenFan();
RunRecord &GeneralRunRecord();
ChosenSmokeFan &SmokeChosenFan();
RunRecord &SmokeRunRecord();

// What "Подробно" hands to the characteristics sheet and its print form.
struct SheetHandoff
{
    QString groupCaption;
    QVector<QPair<QString, QString>> rows; // label, value
    QString pressureLabel;                 // the pressure row's label
    QString chartLeftAxisTitle;            // the print form chart's left axis
    long long dutyQ = 0, dutyP = 0;        // duty point rounded to integers
    QString fireText;                      // smoke-exhaust only
};

// Builds the sheet rows from a chooser grid row (columns from 1 on) of a run.
SheetHandoff MakeGeneralSheet(const QStringList &cells, const RunRecord &run);
SheetHandoff MakeSmokeSheet(const QStringList &cells, const RunRecord &run);
// Fills the chosen-fan record from a chooser grid row.
void FillChosenFan(ChosenFan &fan, const QStringList &cells, const RunRecord &run, bool smoke);

} // namespace zarnik
