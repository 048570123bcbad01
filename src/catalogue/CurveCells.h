#pragma once
// Reading a characteristic from the numbered cells of a row, whichever way the row holds them.
#include "catalogue/FanCurve.h"

#include <cmath>
#include <limits>
#include <optional>

namespace zarnik {

// cellAt(column) gives column 1..80 as FanRecord::cells holds it. Points 1, 2, ... up to the first
// empty flow column (at most 20); a flow, pressure or power that is empty or not a number is NaN
// (the curve is then unusable); a missing fourth value reads as 0.
template<class CellAt> FanCurve CurveFromCells(const CellAt &cellAt)
{
    constexpr double unusable = std::numeric_limits<double>::quiet_NaN();
    auto used = [&](const std::optional<double> &cell) {
        return cell && std::isfinite(*cell) ? *cell : unusable;
    };
    FanCurve c;
    for (int i = 1; i <= FanCurve::kMaxPoints; ++i) {
        const std::optional<double> q = cellAt(i);
        if (!q)
            break;
        const std::optional<double> x4 = cellAt(i + 60);
        c.append(used(q), used(cellAt(i + 20)), used(cellAt(i + 40)), x4 && std::isfinite(*x4) ? *x4 : 0.0);
    }
    return c;
}

} // namespace zarnik
