#pragma once
// A small catalogue for the modular unit's fan tests: rectangular duct fans of three duct sizes,
// a round fan and a roof fan that the unit's window must never offer, and the table of
// compressor-condenser units, written as the program's catalogue database.
#include "catalogue/FanRecord.h"
#include "modular/UnitComposition.h"

#include <QString>
#include <vector>

namespace zarnik::test {

// A falling curve P = p0*(1 - 0.8*(Q/qEnd)^2) through 9 points from qEnd/9 to qEnd; rectangular
// duct connection A x B.
FanRecord MakeDuctFan(const QString &name, int D, int A, int B, double p0, double qEnd);

// The fixture's rows: "ТНР 5" (500*300), "ТНР 5,6" (600*350), "ТНЛ 500" (500*500, square),
// a round "ВКР 5" and a roof fan "КРОВ 5".
std::vector<FanRecord> UnitFanCatalogue();

// Writes the rows as the general fan table, an empty smoke-exhaust table and the table of
// compressor-condenser units (KKB, one row) into an SQLite file.
bool WriteUnitCatalogue(const QString &path, const std::vector<FanRecord> &rows);

// The documented unit: a water heater, a freon cooler with its ККБ, one check damper and a
// silencer counted twice, in the 500*300 duct at 3000 m3/h and 300 Pa.
UnitComposition DocumentedUnit();
// A unit without heater or cooler: one louvre and one insert in the 500*300 duct.
UnitComposition PlainUnit();

} // namespace zarnik::test
