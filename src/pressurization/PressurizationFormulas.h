#pragma once
// The pressurization calculation after the method of МДС 41-1.99: for the chosen scheme of air
// supply, the pressures at the first floor, the air leaving the lift shaft and the staircase, the
// outdoor air that keeps the staircase (or its zones) under pressure, and the flow and pressure of
// each supply fan. The method's figures and table are held as fitted formulas and small tables.
// Every equation is written out with its number, title, formula and the numbers put in.
#include "common/Calculation.h"
#include "common/SectionCheck.h"
#include "pressurization/PressurizationInput.h"

#include <QStringList>
#include <vector>

namespace zarnik {

struct FanDuty
{
    double flow = 0;     // m3/h
    double pressure = 0; // Pa
};

struct PressurizationResult
{
    QStringList report;        // the lines of the result box
    std::vector<FanDuty> fans; // one per fan of the scheme, fan 1 first
};

// Why fan `fan` (1..3) of a result cannot be selected (a negative flow or pressure), or an empty
// string.
QString FanDutyCause(int fan, const FanDuty &duty);

// Floor class K of a building of N floors: 14, 20 or 27.
int FloorClass(double N);
// The scheme factor of the duct flows: 1 for schemes 1 and 2, 2 for scheme 3, 3 for scheme 4.
double SchemeFlowFactor(int scheme);

// The Pкш table: the row (2..6) of a floor class, lift and door count, 0 when there is none, and
// a row's value at a vestibule pressure.
int PkshRow(int K, double m, double n);
double PkshTableValue(int row, double Pvs);
// The Pкш rule of schemes 3 and 4: 50 unless the table gives a value strictly between 0 and 50.
double PkshRule(int K, double m, double n, double Pvs);

// The zone table of scheme 4: Pш1 = a + b*Pвс - d*Pкш.
struct ZoneCoefficients
{
    double a = 0, b = 0, d = 0;
};
ZoneCoefficients ZoneTable(double m, double Nz);

// Parameters of the fits G = 10^(p1*Pш1 + p2) * (Pкш + Pш1)^(p3*Pш1 + p4).
struct PowerFit
{
    double p1 = 0, p2 = 0, p3 = 0, p4 = 0;
};
PowerFit Figure4Scheme3(int K, double m, double n);
PowerFit Figure7(double Nz);
// The figure-3 fit Gср = c * X^a.
struct Figure3Fit
{
    double a = 0, c = 0;
};
Figure3Fit Figure3(int K, double n);

// The duct loss of a fan's sections at the flow Q (m3/h) under the scheme factor f. A straight
// section's size is its diameter, every other section's its flow area.
double DuctLoss(const std::vector<SectionRecord> &sections, double Q, double f);

// Runs the calculation. An equation whose value is not a finite number (a root or power of a
// negative number, a division by zero) stops the run with a message naming that equation.
Validated<PressurizationResult> CalculatePressurization(const PressurizationAccepted &in);

} // namespace zarnik
