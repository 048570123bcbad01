/*
 * Turns catalogue curves into what the characteristics chart draws and reads off it. Curves are
 * stored 1-based up to a count; stencilFits decides whether a curve gets the four-point Lagrange
 * stencil or straight lines, and both DensifyCurve and PlaceDutyPoint apply that same test, so the
 * duty point always lies on the drawn line. FromFanCurve copies the catalogue arrays into
 * ChartCurves. The mark and entry formatters round the duty values for display, and SteppedFlow
 * keeps stepped flows inside the eight-digit entry range.
 */
#include "fanviews/ChartCurves.h"

#include "common/NumberFormat.h"
#include "platform/DecimalSeparator.h"

#include <algorithm>
#include <cmath>

namespace zarnik {

ChartCurves ChartCurves::FromFanCurve(const FanCurve &curve, double dutyFlow, bool withPower)
{
    ChartCurves c;
    // Clamping keeps every loop below inside the fixed arrays; a negative count becomes 0, so
    // nothing is copied.
    c.PressureCount = std::clamp(curve.n, 0, FanCurve::kMaxPoints);
    for (int i = 1; i <= c.PressureCount; ++i) {
        c.PressureFlow[i] = curve.Q[i];
        c.Pressure[i] = curve.P[i];
    }
    if (withPower) {
        // The power curve reuses the pressure flows and count; without withPower PowerCount stays
        // 0, and PlaceDutyPoint then leaves the power empty.
        c.PowerCount = c.PressureCount;
        for (int i = 1; i <= c.PowerCount; ++i) {
            c.PowerFlow[i] = curve.Q[i];
            c.Power[i] = curve.Nw[i];
        }
    }
    c.DutyFlow = dutyFlow;
    return c;
}

namespace {

// Four points with strictly ascending, finite flows and finite values: the stencil can serve it.
bool stencilFits(const double *x, const double *y, int n)
{
    if (n < 4)
        return false;
    for (int i = 1; i <= n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            return false;
        // Flows must rise strictly: two equal flows such as 100, 100 refuse the stencil, which
        // could not divide by their zero difference.
        if (i > 1 && !(x[i] > x[i - 1]))
            return false;
    }
    return true;
}

// The stencil value on the interval ending at point `last` (points last-3..last, or 1..4).
double stencilValue(const double *x, const double *y, int last, double at)
{
    // The stencil ends at point last except near the start: last = 2, 3 or 4 all use points 1..4,
    // last = 6 uses 3..6; the offset pointers let LagrangeCubic read four consecutive points.
    const int first = last >= 4 ? last - 3 : 1;
    return LagrangeCubic(x + first, y + first, at);
}

double lineValue(const double *x, const double *y, int last, double at)
{
    const double span = x[last] - x[last - 1];
    // A zero, negative or NaN span returns the left value instead of dividing by it.
    if (!(span > 0))
        return y[last - 1];
    // Straight-line reading, e.g. points (100, 500) and (200, 300) at 150 give 400.
    return y[last - 1] + (y[last] - y[last - 1]) * (at - x[last - 1]) / span;
}

} // namespace

QVector<QPointF> DensifyCurve(const double *x, const double *y, int n)
{
    QVector<QPointF> points;
    n = std::clamp(n, 0, FanCurve::kMaxPoints);
    // The fallback returns the n stored points, the first included, unlike the dense path, which
    // skips the first point.
    if (!stencilFits(x, y, n)) {
        for (int i = 1; i <= n; ++i)
            points << QPointF(x[i], y[i]);
        return points;
    }
    points.reserve(20 * (n - 1));
    for (int k = 1; k < n; ++k) {
        // E.g. x[k] = 1000 and x[k+1] = 2000 give step 50 and the points 1050 .. 2000; m = 20
        // lands on x[k+1] itself.
        const double step = (x[k + 1] - x[k]) / 20.0;
        for (int m = 1; m <= 20; ++m) {
            const double at = x[k] + m * step;
            points << QPointF(at, stencilValue(x, y, k + 1, at));
        }
    }
    return points;
}

QVector<QPointF> DensifyCurve(const FanCurve &curve, CurveArray array)
{
    // Any array other than Nw or X4 draws the pressure column.
    const auto &y = array == CurveArray::Nw ? curve.Nw : array == CurveArray::X4 ? curve.X4 : curve.P;
    return DensifyCurve(curve.Q.data(), y.data(), curve.n);
}

std::optional<DutyPoint> PlaceDutyPoint(const ChartCurves &c, double x)
{
    const int n = std::clamp(c.PressureCount, 0, FanCurve::kMaxPoints);
    const double *qx = c.PressureFlow.data();
    // The half-open test x[i-1] <= x < x[i] picks one interval; a flow at or beyond the last
    // point, below the first, or NaN matches none and returns nullopt.
    for (int i = 2; i <= n; ++i) {
        if (!(qx[i - 1] <= x && x < qx[i]))
            continue;
        DutyPoint point;
        point.flow = x;
        const double p = stencilFits(qx, c.Pressure.data(), n) ? stencilValue(qx, c.Pressure.data(), i, x)
                                                               : lineValue(qx, c.Pressure.data(), i, x);
        // Pressure is rounded ties to even, so 412.5 becomes 412.
        point.pressure = double(RoundEven(p));
        const int pn = std::clamp(c.PowerCount, 0, FanCurve::kMaxPoints);
        // Power is read only when its curve reaches the pressure interval's index i, at the same
        // interval index as the pressure.
        if (pn >= i) {
            const double *wx = c.PowerFlow.data();
            point.power = stencilFits(wx, c.Power.data(), pn) ? stencilValue(wx, c.Power.data(), i, x)
                                                              : lineValue(wx, c.Power.data(), i, x);
        }
        return point;
    }
    return std::nullopt;
}

QString PressureMarkText(double pressure)
{
    return QString::number(RoundEven(pressure));
}

QString PowerMarkText(double power)
{
    // Three fixed decimals, then trailing zeros and a bare point go: 1.500 gives "1.5", 2.000
    // gives "2", and -0.0004 gives "-0.000", then "-0", shown as "0".
    QString text = QString::number(power, 'f', 3);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    // The separator is swapped only after trimming, which looks for '.'.
    text.replace(QLatin1Char('.'), DecimalSeparator::get());
    return text;
}

namespace {
double roundThousandths(double v)
{
    return double(RoundHalfUp(v * 1000.0)) / 1000.0;
}
} // namespace

std::optional<double> FlatPowerAxisMaximum(const QVector<QPointF> &power)
{
    if (power.isEmpty())
        return std::nullopt;
    double lo = power.first().y(), hi = lo;
    for (const QPointF &p : power) {
        lo = std::min(lo, p.y());
        hi = std::max(hi, p.y());
    }
    // E.g. 0.7501 and 0.7504 both round to 0.750, so the curve counts as flat and the axis ends at
    // 1.750.
    if (roundThousandths(hi) != roundThousandths(lo))
        return std::nullopt;
    return roundThousandths(hi + 1.0);
}

double SteppedFlow(double flow, double step, bool right)
{
    const double x = right ? flow + step : flow - step;
    // E.g. flow 50 stepped left by 100 gives -50, held at 0.
    return std::clamp(x, 0.0, kLargestEntryFlow);
}

QString FlowEntryText(double flow)
{
    // The same clamp as SteppedFlow, so the text never exceeds eight digits.
    return QString::number(RoundEven(std::clamp(flow, 0.0, kLargestEntryFlow)));
}

} // namespace zarnik
