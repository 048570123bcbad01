#pragma once
// Accepted-fan tables for the sheet tests: a few fans written into RAZMDIAP.db of the working
// folder the way a selection run leaves them, and the chooser cells a sheet is filled from.
#include "catalogue/FanCurve.h"
#include "catalogue/FanRecord.h"
#include "selection/FanHandoff.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zarnik::test {

// A curve that no cubic reproduces (so the choice of the four stencil points shows):
// P = 1200*exp(-Q/4000), power = 0.3 + sqrt(Q)/60, at Q = 1000, 2000, ... `points`*1000.
FanCurve SheetTestCurve(int points = 7);

struct AcceptedTestFan
{
    QString name;
    FanCurve curve;
};

// Writes RAZMDIAP.db anew in the working folder; false when the table cannot be written.
bool WriteAcceptedFans(const std::vector<AcceptedTestFan> &fans);

// The cells of a general chooser row (columns 1..18) for a fan at operating point (q, p).
QStringList GeneralChooserCells(const QString &name, double q, double p, const QString &outletLevel);
// The cells of a smoke-exhaust chooser row (columns 1..13).
QStringList SmokeChooserCells(const QString &name, double q, double p);

// What a chooser of the family hands on for an accepted fan shown with these cells (operating
// point and diameter as the cells give them) from a run with duty point (qd, pd).
FanHandoff HandoffOf(FanFamily family, const QStringList &cells, double qd, double pd, bool fullPressure);

} // namespace zarnik::test
