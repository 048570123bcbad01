#pragma once
// The search band of a selection run around the duty point, the acceptance test of a fan
// curve against it, and the points a chooser draws.
#include "catalogue/FanCurve.h"

#include <QPointF>
#include <QVector>

namespace zarnik {

struct SearchBand
{
    double Qd = 0;   // duty flow, m3/h
    double Pd = 0;   // duty pressure, Pa
    double Qmin = 0; // band's lower flow
    double Qmax = 0; // band's upper flow
    double k = 0;    // system curve P = k*Q^2
    double Pmax = 0; // system-curve pressure at Qmax

    static SearchBand make(double Qd, double Pd, int bandPercent);
};

// Which input puts a duty out of reach of the run's arithmetic: a band, system curve or drawn
// point that is not a finite number, or a flow or pressure the chooser and the sheets cannot
// round to an integer. Flow: the flow alone (its square under- or overflows, or it is too large to
// round); Pressure: the pressure at that flow (k = Pd/Qd^2 or the band's pressures).
enum class BandFault { None, Flow, Pressure };
BandFault CheckBand(double Qd, double Pd, int bandPercent);

// Somewhere in the band the curve lies above the system curve but below the band's top pressure,
// and it ends below the system curve no later than the band's upper flow allows: the operating
// point then lies inside the band. 31 trial flows are swept over the band.
bool AcceptCurve(const FanCurve &curve, const SearchBand &w);

struct DrawnCurve
{
    QVector<QPointF> points; // 101 trial flows over the band, only those below Pmax
    bool hasLabel = false;   // the label stands at the last trial flow that lay on the curve
    QPointF label;
};
DrawnCurve DrawCurve(const FanCurve &curve, const SearchBand &w);

// The system curve drawn by the chooser: 31 points from 0.95*Qmin to 1.05*Qmax.
QVector<QPointF> SystemCurvePoints(const SearchBand &w);

} // namespace zarnik
