/*
 * Builds the data the sheet tests share: a synthetic fan curve, an accepted-fan table written into
 * RAZMDIAP.db, chooser cell rows and the handoff a chooser passes on. WriteAcceptedFans stores
 * each curve under the fan's full name for LoadSheetCurve to find. The cell helpers give the same
 * D 500 and N 1420 that the table rows carry. HandoffOf reads its operating point and diameter
 * back out of such cells.
 */
#include "SheetFixture.h"

#include "catalogue/WorkingTables.h"

#include <cmath>

namespace zarnik::test {

FanCurve SheetTestCurve(int points)
{
    FanCurve c;
    for (int i = 1; i <= points; ++i) {
        const double q = 1000.0 * i;
        // Points start at index 1 with Q = 1000*i. For i = 1, P = 1200*e^-0.25 ≈ 934.6 and power =
        // 0.3 + sqrt(1000)/60 ≈ 0.827.
        c.append(q, 1200.0 * std::exp(-q / 4000.0), 0.3 + std::sqrt(q) / 60.0, 60.0);
    }
    return c;
}

bool WriteAcceptedFans(const std::vector<AcceptedTestFan> &fans)
{
    // The table is created anew and all rows go in one transaction, committed only after every
    // insert succeeds. The first failure returns false with nothing committed.
    WorkingTable table(WorkingLayout::General, QStringLiteral("RAZMDIAP.db"));
    QString error;
    if (!table.create(&error) || !table.begin(&error))
        return false;
    for (const AcceptedTestFan &f : fans) {
        FanRecord row;
        // The record's Name is only the first word of the full name, "ТН" for "ТН 5-4-3". The full
        // name is passed to insertAccepted beside the row.
        row.Name = f.name.section(QLatin1Char(' '), 0, 0);
        row.AutoName = true;
        // Every row gets the same D, N, Polus and Fazkol, whichever fan it is.
        row.D = 500;
        row.N = 1420;
        row.Polus = 4;
        row.Fazkol = true;
        if (!table.insertAccepted(row, f.name, f.curve, &error))
            return false;
    }
    return table.commit(&error);
}

QStringList GeneralChooserCells(const QString &name, double q, double p, const QString &outletLevel)
{
    // 18 cells. Only name, q, p and the outlet level (the 12th cell) vary; the rest are fixed
    // texts written with comma decimals.
    return {name,
            QString::number(q),
            QString::number(p),
            QStringLiteral("500"),
            QStringLiteral("1420"),
            QStringLiteral("диам.500"),
            QStringLiteral("1,234 (на валу)"),
            QStringLiteral("4"),
            QStringLiteral("3"),
            QStringLiteral("2,1 (на валу)"),
            QStringLiteral("76"),
            outletLevel,
            QStringLiteral("65"),
            QStringLiteral("7,5"),
            QStringLiteral("23 280,00 р."),
            QString(),
            QStringLiteral("1,5"),
            QStringLiteral("42")};
}

QStringList SmokeChooserCells(const QString &name, double q, double p)
{
    return {name,
            QString::number(q),
            QString::number(p),
            QStringLiteral("500"),
            QStringLiteral("1420"),
            QStringLiteral("1,5 (на валу)"),
            QStringLiteral("4"),
            QStringLiteral("3"),
            QStringLiteral("2 (на валу)"),
            QStringLiteral("400^"),
            QStringLiteral("50 000,00 р."),
            QStringLiteral("3"),
            QStringLiteral("80")};
}

FanHandoff HandoffOf(FanFamily family, const QStringList &cells, double qd, double pd, bool fullPressure)
{
    // qop, pop, D and N are parsed back from cells 1 to 4, so the handoff carries the operating
    // point the cells show rather than one taken from a curve.
    AcceptedFan fan;
    fan.name = cells.value(0);
    fan.cells = cells;
    fan.qop = cells.value(1).toDouble();
    fan.pop = cells.value(2).toLongLong();
    fan.row.AutoName = true;
    fan.row.D = cells.value(3).toInt();
    fan.row.N = cells.value(4).toInt();
    SelectionRequest request;
    request.kind = family;
    request.Qd = qd;
    request.Pd = pd;
    request.fullPressure = fullPressure;
    return MakeFanHandoff(fan, request);
}

} // namespace zarnik::test
