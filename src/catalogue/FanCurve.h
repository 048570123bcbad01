#pragma once
// A fan's characteristic at its stored points, and the one interpolation and operating-point
// search that every fan calculation uses.
#include <array>
#include <optional>

namespace zarnik {

// Up to 20 points; arrays are indexed 1..n as in the catalogue columns (element 0 is unused),
// so formulas read the same as the catalogue's numbering.
struct FanCurve
{
    static constexpr int kMaxPoints = 20;
    int n = 0;
    std::array<double, kMaxPoints + 1> Q{};  // flow, m3/h, strictly ascending
    std::array<double, kMaxPoints + 1> P{};  // pressure, Pa
    std::array<double, kMaxPoints + 1> Nw{}; // shaft power, kW
    std::array<double, kMaxPoints + 1> X4{}; // fourth value, carried along

    // Appends a point; false when the curve is full.
    bool append(double q, double p, double nw = 0.0, double x4 = 0.0);
    // At least four points, strictly ascending flows and a finite flow, pressure and power at
    // every point: the only curves the stencil can serve. A point whose value could not be read
    // (NaN, see FanRecord::curve) makes the whole curve unusable: it is never accepted or drawn,
    // rather than read as 0 and shifting the operating point.
    bool isUsable() const;
};

enum class CurveArray { P, Nw, X4 };

// interior: Q[j-1] <= x < Q[j]; the last point's flow belongs to no segment.
// upperEnd: j = 2: Q1 <= x < Q2; j = 3: Q2 <= x <= Q3; j >= 4: Q[j-1] < x <= Q[j].
enum class SegmentRule { Interior, UpperEnd };

// The four-point Lagrange value of one array at flow x, evaluated on every segment that contains
// x (the last match wins); empty when no segment contains x or the curve is not usable.
std::optional<double> CurveValue(const FanCurve &curve, CurveArray array, double x, SegmentRule rule);

// Cubic Lagrange value through four points.
double LagrangeCubic(const double xs[4], const double ys[4], double x);

// The flow where the curve meets the system curve P = k*Q^2, by bisection between lo and hi
// (clamped to the curve's flows), stopping when a step moves less than `tolerance` m3/h.
double OperatingFlow(const FanCurve &curve, double k, double lo, double hi, double tolerance = 0.5);

} // namespace zarnik
