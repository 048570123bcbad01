#pragma once
// The smoke-exhaust calculation: from the accepted inputs, equation by equation, the smoke flow
// to remove, the pressure losses of valve, branch and shaft, the air leaking into the shaft, and
// the flow and pressure the exhaust fan must deliver. Every equation is written out with its
// number, title, formula and the formula with the numbers put in.
#include "common/Calculation.h"
#include "common/NumberedReport.h"
#include "smokecalc/SmokeCalcInput.h"

#include <QStringList>

namespace zarnik {

struct SmokeCalcResult
{
    QStringList report; // the lines of the result box
    double Gv = 0;      // fan flow, m3/h (44)
    double Pv = 0;      // fan pressure, Pa (45)
    double Tv = 0;      // gas temperature before the fan, °C (38)
    bool hot = false;   // Tv above 400 °C
    bool roof = false;  // a roof fan was chosen
    QString dutyCause;  // why the duty cannot go to a fan selection (negative), else empty
};

// The door-width coefficient n of equations (1) and (2): the residential row or the other row of
// the door-width table, interpolated between its widths.
double DoorWidthCoefficient(double width, bool residential);

// Runs the calculation. An equation whose value is not a finite number (a root or power of a
// negative number, a division by zero) stops the run with a message naming that equation.
Validated<SmokeCalcResult> CalculateSmokeExhaust(const SmokeCalcAccepted &in);

} // namespace zarnik
