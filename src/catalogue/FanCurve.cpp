/*
 * Holds a curve's points in 1-based arrays and checks whether the curve can be interpolated.
 * CurveValue finds the segment holding a flow, takes four consecutive points around it and
 * evaluates LagrangeCubic through them. OperatingFlow bisects on flow, using CurveValue's
 * pressure, to find where the fan pressure meets k·Q².
 */
#include "catalogue/FanCurve.h"

#include <cmath>

namespace zarnik {

bool FanCurve::append(double q, double p, double nw, double x4)
{
    if (n >= kMaxPoints)
        return false;
    // n is raised before storing, so the first point lands at index 1.
    ++n;
    Q[n] = q;
    P[n] = p;
    Nw[n] = nw;
    X4[n] = x4;
    return true;
}

bool FanCurve::isUsable() const
{
    if (n < 4 || n > kMaxPoints)
        return false;
    for (int i = 2; i <= n; ++i) {
        // Written as !(a > b) so that a NaN flow also fails.
        if (!(Q[i] > Q[i - 1]))
            return false;
    }
    for (int i = 1; i <= n; ++i) {
        if (!std::isfinite(Q[i]) || !std::isfinite(P[i]) || !std::isfinite(Nw[i]))
            return false;
    }
    return true;
}

double LagrangeCubic(const double xs[4], const double ys[4], double x)
{
    double value = 0.0;
    for (int i = 0; i < 4; ++i) {
        double term = ys[i];
        for (int m = 0; m < 4; ++m) {
            if (m != i)
                term *= (x - xs[m]) / (xs[i] - xs[m]);
        }
        value += term;
    }
    return value;
}

namespace {

const std::array<double, FanCurve::kMaxPoints + 1> &arrayOf(const FanCurve &c, CurveArray a)
{
    switch (a) {
    case CurveArray::Nw:
        return c.Nw;
    case CurveArray::X4:
        return c.X4;
    case CurveArray::P:
    default:
        return c.P;
    }
}

bool inSegment(const FanCurve &c, int j, double x, SegmentRule rule)
{
    if (rule == SegmentRule::Interior)
        return c.Q[j - 1] <= x && x < c.Q[j];
    if (j == 2)
        return c.Q[1] <= x && x < c.Q[2];
    if (j == 3)
        return c.Q[2] <= x && x <= c.Q[3];
    return c.Q[j - 1] < x && x <= c.Q[j];
}

} // namespace

std::optional<double> CurveValue(const FanCurve &curve, CurveArray array, double x, SegmentRule rule)
{
    // Curves with fewer than four points have no stencil for their first segments; such a fan
    // gives no value anywhere and so is never accepted or drawn.
    if (!curve.isUsable())
        return std::nullopt;
    const auto &y = arrayOf(curve, array);
    std::optional<double> result;
    for (int j = 2; j <= curve.n; ++j) {
        if (!inSegment(curve, j, x, rule))
            continue;
        // Segments 2 and 3 use points 1..4. From segment 4 on, the segment is the last of its four
        // points; for example, j = 6 uses points 3..6. Since n >= 4, first + 3 never passes n.
        const int first = j >= 4 ? j - 3 : 1;
        const double xs[4] = {curve.Q[first], curve.Q[first + 1], curve.Q[first + 2], curve.Q[first + 3]};
        const double ys[4] = {y[first], y[first + 1], y[first + 2], y[first + 3]};
        result = LagrangeCubic(xs, ys, x);
    }
    return result;
}

double OperatingFlow(const FanCurve &curve, double k, double lo, double hi, double tolerance)
{
    if (curve.n >= 1) {
        // Clamping keeps the search inside the curve's flows.
        if (hi >= curve.Q[curve.n])
            hi = curve.Q[curve.n];
        if (lo <= curve.Q[1])
            lo = curve.Q[1];
    }
    double mid = lo + (hi - lo) / 2.0;
    double pc = 0.0;
    // Each step halves the interval; the bound only guards against a tolerance of zero or NaN input.
    for (int iteration = 0; iteration < 200; ++iteration) {
        // When CurveValue is empty, pc keeps its last value, starting at 0. This happens under
        // Interior at the last flow or for an unusable curve.
        if (auto v = CurveValue(curve, CurveArray::P, mid, SegmentRule::Interior))
            pc = *v;
        // If the system pressure at mid already reaches the fan pressure, the crossing lies at or
        // below mid. Example: k = 0.001 and mid = 1000 give 1000 Pa; against a fan pressure of
        // 800, hi becomes 1000.
        if (k * mid * mid >= pc)
            hi = mid;
        else
            lo = mid;
        const double prev = mid;
        mid = lo + (hi - lo) / 2.0;
        if (std::fabs(mid - prev) < tolerance)
            break;
    }
    return mid;
}

} // namespace zarnik
