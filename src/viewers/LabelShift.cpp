/*
 * Stores the current label shift in a file-local integer and converts the dialog's typed step into
 * a signed shift.
 */
#include "viewers/LabelShift.h"

#include "common/NumberEntry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarnik {

namespace {
int g_labelShift = 0;
}

int LabelShift()
{
    return g_labelShift;
}

void SetLabelShift(int shift)
{
    g_labelShift = shift;
}

std::optional<int> LabelShiftFor(const QString &typed, LabelShiftResult direction)
{
    const std::optional<double> value = ParseNumber(typed);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    constexpr double limit = std::numeric_limits<int>::max();
    // The value is clamped to plus or minus the int maximum before the cast, so negating it for
    // Left cannot overflow. In the default rounding mode, "2.5" with Left gives -2.
    const double rounded = std::clamp(std::nearbyint(*value), -limit, limit);
    const int step = int(rounded);
    return direction == LabelShiftResult::Left ? -step : step;
}

QString LabelShiftHint()
{
    return QStringLiteral("Задайте необходимое число едениц смещения (целое число).");
}

} // namespace zarnik
