#include "selection/SearchBand.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarnik {

SearchBand SearchBand::make(double Qd, double Pd, int bandPercent)
{
    SearchBand w;
    w.Qd = Qd;
    w.Pd = Pd;
    w.Qmin = (1.0 - bandPercent / 100.0) * Qd;
    w.Qmax = (1.0 + bandPercent / 100.0) * Qd;
    // A flow so small that its square underflows gives an infinite system curve, which the duty
    // check refuses; it is not divided by zero.
    const double q2 = Qd * Qd;
    w.k = q2 != 0 ? Pd / q2 : std::numeric_limits<double>::infinity();
    w.Pmax = w.k * w.Qmax * w.Qmax;
    return w;
}

BandFault CheckBand(double Qd, double Pd, int bandPercent)
{
    // 2^63: the chooser and the sheets round flows and pressures to integers below it.
    constexpr double integerLimit = 9223372036854775808.0;
    const SearchBand w = SearchBand::make(Qd, Pd, bandPercent);
    // The widest flow anything is computed at: the end of the drawn system curve.
    const double top = std::max(1.05 * w.Qmax, Qd);
    const double square = Qd * Qd;
    if (!std::isfinite(Qd) || !std::isfinite(top * top) || !(square >= std::numeric_limits<double>::min()) ||
        !(top < integerLimit))
        return BandFault::Flow;
    const double topPressure = w.k * top * top;
    if (!std::isfinite(Pd) || !std::isfinite(w.k) || !(w.k > 0) || !std::isfinite(w.Pmax) ||
        !std::isfinite(topPressure) || !(topPressure < integerLimit) || !(Pd < integerLimit))
        return BandFault::Pressure;
    return BandFault::None;
}

bool AcceptCurve(const FanCurve &c, const SearchBand &w)
{
    if (!c.isUsable())
        return false;
    const int n = c.n;
    const double qn = c.Q[n];
    const double pn = c.P[n];
    // The conditions on the last point do not depend on the trial flow: test them once.
    if (!(w.k * qn * qn > pn))
        return false;
    bool endOk;
    if (qn < w.Qmax) {
        endOk = pn < w.Pmax;
    } else {
        const auto atQmax = CurveValue(c, CurveArray::P, w.Qmax, SegmentRule::UpperEnd);
        endOk = atQmax && *atQmax < w.Pmax;
    }
    if (!endOk)
        return false;
    for (int s = 0; s <= 30; ++s) {
        const double qs = w.Qmin + (w.Qmax - w.Qmin) * s / 30.0;
        const auto pc = CurveValue(c, CurveArray::P, qs, SegmentRule::Interior);
        if (pc && (*pc < w.Pmax) && (*pc > w.k * qs * qs))
            return true;
    }
    return false;
}

DrawnCurve DrawCurve(const FanCurve &c, const SearchBand &w)
{
    DrawnCurve d;
    for (int t = 0; t <= 100; ++t) {
        const double x = w.Qmin + (w.Qmax - w.Qmin) * t / 100.0;
        const auto p = CurveValue(c, CurveArray::P, x, SegmentRule::Interior);
        if (!p)
            continue;
        d.hasLabel = true;
        d.label = QPointF(x, *p);
        if (*p < w.Pmax)
            d.points << QPointF(x, *p);
    }
    return d;
}

QVector<QPointF> SystemCurvePoints(const SearchBand &w)
{
    QVector<QPointF> pts;
    const double from = 0.95 * w.Qmin;
    const double to = 1.05 * w.Qmax;
    for (int t = 0; t <= 30; ++t) {
        const double q = from + (to - from) * t / 30.0;
        pts << QPointF(q, w.k * q * q);
    }
    return pts;
}

} // namespace zarnik
