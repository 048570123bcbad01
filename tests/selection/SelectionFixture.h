#pragma once
// Small catalogues for the selection tests: rows built in code, and the same rows written as a
// catalogue database file for the window and command-line tests.
#include "catalogue/FanRecord.h"

#include <QString>
#include <vector>

namespace zarnik::test {

// A falling curve P = p0*(1 - 0.8*(Q/qEnd)^2) through `points` points from qEnd/points to qEnd.
FanRecord MakeFan(const QString &name, int D, int polus, bool threePhase, double p0, double qEnd,
                  int points = 9);
// Sets the curve of a row from explicit points (power grows with flow).
void SetCurve(FanRecord &row, const std::vector<std::pair<double, double>> &points);

// Writes rows as the general (or smoke-exhaust) catalogue table into an SQLite file.
bool WriteCatalogue(const QString &path, const std::vector<FanRecord> &general,
                    const std::vector<FanRecord> &smoke = {});

} // namespace zarnik::test
