#pragma once
// What a characteristics sheet hands to its curve chart, how a catalogue curve is drawn, and
// where the movable duty point of the chart stands.
#include "catalogue/FanCurve.h"

#include <QPointF>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

namespace zarnik {

// A fan's pressure and power curves and the flow the duty point starts at. Arrays are indexed
// 1..count like the catalogue columns; element 0 is unused. Smoke-exhaust charts carry no power
// curve (PowerCount 0).
struct ChartCurves
{
    int PressureCount = 0;
    std::array<double, FanCurve::kMaxPoints + 1> PressureFlow{};
    std::array<double, FanCurve::kMaxPoints + 1> Pressure{};
    int PowerCount = 0;
    std::array<double, FanCurve::kMaxPoints + 1> PowerFlow{};
    std::array<double, FanCurve::kMaxPoints + 1> Power{};
    double DutyFlow = 0;

    static ChartCurves FromFanCurve(const FanCurve &curve, double dutyFlow, bool withPower);
};

// The curve through n stored points (x ascending) as the chart draws it: 20 points per interval,
// x[k] + m*(x[k+1]-x[k])/20 for m = 1..20, valued by the four-point Lagrange stencil through the
// points k-2..k+1 (1..4 on the first two intervals). The first stored point itself is not drawn,
// the last one is: 20*(n-1) points. The stencil needs four points with ascending flows; any other
// curve is drawn through its stored points as they are, joined by straight lines.
QVector<QPointF> DensifyCurve(const double *x, const double *y, int n);
QVector<QPointF> DensifyCurve(const FanCurve &curve, CurveArray array);

// The duty point at flow x: on the interval x[i-1] <= x < x[i] the pressure (rounded to the
// nearest integer) and the power (not rounded) by the stencil through the points i-3..i (1..4 for
// i = 2, 3), the same stencil the drawn curve uses. A flow below the first point or at or beyond
// the last one places nothing. Curves the stencil cannot serve are read on the straight lines
// they are drawn with.
struct DutyPoint
{
    double flow = 0;
    double pressure = 0;         // rounded to an integer
    std::optional<double> power; // empty on charts without a power curve
};
std::optional<DutyPoint> PlaceDutyPoint(const ChartCurves &curves, double x);

// Marks written beside the duty points.
QString PressureMarkText(double pressure);
QString PowerMarkText(double power); // at most three decimals, the system decimal separator

// A flat power curve (largest and smallest value equal after rounding half up to 0.001) would
// leave the right axis without a span: it is fixed from 0 to the largest value + 1 (rounded half
// up to 0.001). Empty when the axis scales itself.
std::optional<double> FlatPowerAxisMaximum(const QVector<QPointF> &power);

// The duty-point entry holds eight digits: stepped flows stay between 0 and 99999999 so that the
// entry always shows where the point stands.
constexpr double kLargestEntryFlow = 99999999.0;
double SteppedFlow(double flow, double step, bool right);
// What the entry shows for a flow: rounded to an integer (ties to even).
QString FlowEntryText(double flow);

} // namespace zarnik
