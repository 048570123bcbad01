#pragma once
// Small catalogues for the selection tests: rows built in code, written as a catalogue database
// file (WriteCatalogue) for the window and command-line tests.
#include "CatalogueWriter.h"
#include "catalogue/FanRecord.h"

#include <QString>
#include <vector>

namespace zarnik::test {

// A falling curve P = p0*(1 - 0.8*(Q/qEnd)^2) through `points` points from qEnd/points to qEnd.
FanRecord MakeFan(const QString &name, int D, int polus, bool threePhase, double p0, double qEnd,
                  int points = 9);
// Sets the curve of a row from explicit points (power grows with flow).
void SetCurve(FanRecord &row, const std::vector<std::pair<double, double>> &points);

} // namespace zarnik::test
