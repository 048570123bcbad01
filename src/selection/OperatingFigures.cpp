/*
 * Computes shaft power, efficiency and specific fan power at an operating point from a fan curve's
 * power array. It also formats the efficiency and specific fan power to four significant digits,
 * giving empty texts when no figures exist.
 */
#include "selection/OperatingFigures.h"

#include "common/NumberFormat.h"

#include <cmath>

namespace zarnik {

std::optional<OperatingFigures> FiguresAtOperatingPoint(const FanCurve &curve, double qop, double pop)
{
    // The same interpolation as the chooser's power column, so the sheet and the list agree.
    const auto power = CurveValue(curve, CurveArray::Nw, qop, SegmentRule::Interior);
    // The negated comparisons also reject NaN: a NaN power or flow fails "> 0", so it gives no
    // figures.
    if (!power || !(*power > 0) || !(qop > 0) || !std::isfinite(pop))
        return std::nullopt;
    OperatingFigures f;
    f.power = *power;
    // With qop 3600 m3/h, pop 1000 Pa and power 2 kW, the efficiency is 3600·1000/(3600·2·1000) =
    // 0.5, and the specific fan power is 2/(3600/3600) = 2 kW/(m3/s).
    f.efficiency = qop * pop / (3600.0 * *power * 1000.0);
    f.sfp = *power / (qop / 3600.0);
    // Catches a product such as qop*pop that overflows to infinity even though every input was
    // finite.
    if (!std::isfinite(f.efficiency) || !std::isfinite(f.sfp))
        return std::nullopt;
    return f;
}

std::optional<OperatingFigures> FiguresOf(const AcceptedFan &fan, const SearchBand &band)
{
    return FiguresAtOperatingPoint(fan.curve, fan.qop, band.k * fan.qop * fan.qop);
}

QString EfficiencyText(const std::optional<OperatingFigures> &figures)
{
    return figures ? FormatGeneral(figures->efficiency, 4) : QString();
}

QString SfpText(const std::optional<OperatingFigures> &figures)
{
    return figures ? FormatGeneral(figures->sfp, 4) : QString();
}

} // namespace zarnik
