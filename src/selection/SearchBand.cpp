#include "selection/SearchBand.h"

namespace zarnik {

SearchBand SearchBand::make(double Qd, double Pd, int bandPercent)
{
    SearchBand w;
    w.Qd = Qd;
    w.Pd = Pd;
    w.Qmin = (1.0 - bandPercent / 100.0) * Qd;
    w.Qmax = (1.0 + bandPercent / 100.0) * Qd;
    w.k = Pd / (Qd * Qd);
    w.Pmax = w.k * w.Qmax * w.Qmax;
    return w;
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
