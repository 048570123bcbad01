/*
 * Builds catalogue rows for the selection tests. MakeFan fills fixed catalogue fields, samples a
 * falling pressure curve and passes the points to SetCurve, which writes them into the row's
 * cells.
 */
#include "SelectionFixture.h"

namespace zarnik::test {

void SetCurve(FanRecord &row, const std::vector<std::pair<double, double>> &points)
{
    for (auto &c : row.cells)
        c.reset();
    // Point k, counted from 1, goes to cells k, 20+k, 40+k and 60+k: flow, pressure, a power that
    // rises with Q·P, and 60.
    int i = 0;
    for (const auto &[q, p] : points) {
        ++i;
        row.cells[i] = q;
        row.cells[20 + i] = p;
        row.cells[40 + i] = 0.2 + q * p / 3600.0 / 1000.0 / 0.6; // 60 % efficiency
        row.cells[60 + i] = 60.0;
    }
}

FanRecord MakeFan(const QString &name, int D, int polus, bool threePhase, double p0, double qEnd, int points)
{
    FanRecord r;
    r.Name = name;
    r.AutoName = true;
    r.D = D;
    // Any pole count other than 2, 4 and 6 gets 700.
    r.N = polus == 2 ? 2850 : polus == 4 ? 1420 : polus == 6 ? 930 : 700;
    r.A = QStringLiteral("250");
    r.Krugl = true;
    r.Money = 23280;
    r.Lpa_Input = 78;
    r.Lpa_Output = 80.5;
    r.Lpa_Arround = 65;
    r.Ny = QStringLiteral("1,5");
    r.Massa = 42.5;
    r.Polus = polus;
    r.Fazkol = threePhase;
    std::vector<std::pair<double, double>> pts;
    for (int i = 1; i <= points; ++i) {
        const double q = qEnd * i / points;
        pts.push_back({q, p0 * (1.0 - 0.8 * (q / qEnd) * (q / qEnd))});
    }
    SetCurve(r, pts);
    return r;
}

} // namespace zarnik::test
