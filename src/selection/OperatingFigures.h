#pragma once
// The figures an energy review asks of a fan at its operating point, from the fan's own curves:
// the shaft power there, the efficiency and the specific fan power.
#include "catalogue/FanCurve.h"
#include "selection/SelectionRun.h"

#include <QString>

#include <optional>

namespace zarnik {

struct OperatingFigures
{
    double power = 0;      // shaft power at the operating flow, kW
    double efficiency = 0; // Qop*Pop / (3600*N*1000), as a fraction
    double sfp = 0;        // N / (Qop/3600), kW/(m3/s)
};

// At the operating flow qop (m3/h) and pressure pop (Pa, of the run's pressure kind). Empty when
// the curve has no power there, or the power or the flow is not positive: an efficiency from a
// zero power would be infinite, and none of these figures means anything for such a point.
std::optional<OperatingFigures> FiguresAtOperatingPoint(const FanCurve &curve, double qop, double pop);

// The figures of an accepted fan of a run: at its operating flow and the system pressure there.
std::optional<OperatingFigures> FiguresOf(const AcceptedFan &fan, const SearchBand &band);

// The texts the sheet, the command line and the schedule show: four significant digits, empty
// when the figure cannot be had.
QString EfficiencyText(const std::optional<OperatingFigures> &figures);
QString SfpText(const std::optional<OperatingFigures> &figures);

} // namespace zarnik
