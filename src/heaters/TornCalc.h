#pragma once
// The TORN air heating units: six wall or ceiling models (a fan blowing room air through a hot-water
// heat exchanger) rated together for the given water and air temperatures. The window holds the
// inputs as texts (TornInput), validation turns them into numbers or the first refusal, and the
// calculation gives each model's output, unit count, water side and warm-jet geometry, laid out as
// the results grid of 25 rows and 7 columns.
#include "common/Calculation.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace zarnik {

// The window's field texts and choices as the user gave them (what the project file stores); the
// defaults are those of a new window.
struct TornInput
{
    QString projectName;                // Input_ProjectName
    QString tv = QStringLiteral("20");  // Input_tv: room air, degrees C
    QString tn = QStringLiteral("-20"); // Input_tn: outdoor air, degrees C
    QString tw1 = QStringLiteral("80"); // Input_tw1: water in, degrees C
    QString tw2 = QStringLiteral("40"); // Input_tw2: water out, degrees C
    int buildingType = 0;               // RadioGroupTip: 0..2
    int angle = 0;                      // RG_Y: index into TornJetAngles()
    int powerChoice = 0;                // RG_Rasch: 0 "Расчитать", 1 "Задать"
    QString V = QStringLiteral("1000"); // Input_V: outer volume of the building, m3
    QString Q = QStringLiteral("100");  // Input_Q: required heating power when given, kW
    QString Qp = QStringLiteral("20");  // Input_Qp: heat gains, kW
};

constexpr int kTornPowerComputed = 0;
constexpr int kTornPowerGiven = 1;
constexpr int kTornBuildingTypes = 3;
constexpr int kTornModelCount = 6;
constexpr int kTornGridRows = 25;
constexpr int kTornGridColumns = 7;

// Item texts of the choices, in their lists' order.
QStringList TornBuildingTypeNames();
QStringList TornJetAngleNames(); // "0", "-30", "-45", "-60", "-90"
QStringList TornPowerChoiceNames();
// The initial jet angle of an RG_Y item, degrees.
double TornJetAngle(int index);

// One model of the range; the correlations are the manufacturer's.
struct TornModel
{
    QString name;             // "1-2"
    double L;                 // air flow, m3/h
    double c, xL, xW;         // heat transfer: k = c * L^xL * W^xW / 1000, kW/K
    double cP, xP;            // water pressure drop: dPw = cP * (W / 100)^xP, kPa
    double r0;                // outlet radius, m
    double h;                 // unit height, m
    double motorPower;        // kW
    double soundPower;        // dBA
    double price;             // roubles with VAT
    QString size;             // "683*480*400"
    QString exchangerSection; // "60*35"
    QString supply;           // "1*220"
};
const std::array<TornModel, kTornModelCount> &TornModels();

// The accepted numbers of a run.
struct TornAccepted
{
    double tv = 0, tn = 0, tw1 = 0, tw2 = 0;
    int buildingType = 0;
    int angle = 0; // RG_Y index
    bool powerGiven = false;
    double V = 0, Q = 0, Qp = 0; // Q only when given; V and Qp only when computed
};

// Reads the fields in the window's order and refuses at the first failure with the window's
// messages and the field to focus.
Validated<TornAccepted> ValidateTorn(const TornInput &in);

// What the run computes for one model.
struct TornUnitResult
{
    double Q = 0;    // heat output of one unit, kW
    double W = 0;    // water flow, kg/h
    double dPw = 0;  // water pressure drop, kPa
    double tout = 0; // outlet air temperature, degrees C
    int iterations = 0;
    double n = 0; // unit count (a whole number)
    double Hmin = 0, Xmax = 0, Xmin = 0, b = 0, F = 0;
};

struct TornResult
{
    double requiredPower = 0; // kW
    std::array<TornUnitResult, kTornModelCount> units;
    // The results grid, row by row: row 0 the headers, column 0 the titles.
    std::vector<QStringList> grid;
};

// The heat output of one model: the fixed-point iteration between the coefficient the output
// needs and the one the exchanger gives, stopped once they differ by 0.001 kW/K or less. False
// when it does not settle within its bound or leaves the numbers.
struct TornHeatOutput
{
    bool settled = false;
    double Q = 0, W = 0;
    int iterations = 0;
};
TornHeatOutput TornIterateHeatOutput(const TornModel &model, int index, double tv, double tw1, double tw2);
constexpr int kTornIterationLimit = 1000;

// The heat the heating units must give, kW: the heat loss of the building less the gains, or the
// power given.
double TornRequiredPower(const TornAccepted &a);

// The whole calculation from accepted numbers. A value that is not a finite number, or an
// iteration that does not settle, refuses with a message that names it.
Validated<TornResult> CalculateTorn(const TornAccepted &a);

// Validation and calculation together: what the window and the command line run.
Validated<TornResult> RunTorn(const TornInput &in);

// The titles of the grid's column 0 (rows 1..24) and the print form's captions of the same rows.
QStringList TornRowTitles();
QStringList TornReportCaptions();

// The print form's content for one chosen grid column (1..6).
struct TornReportData
{
    QString projectName;  // trimmed
    QString modelHeading; // "ТОРН 1-2"
    QStringList values;   // rows 1..24 of the column
    QString total;        // "Итого c НДС: 116400 руб."
};
TornReportData TornReport(const QString &projectName, const TornResult &result, int column);

namespace TornText {
extern const QString IndoorNotWarmer;
extern const QString WaterOutletNotLower;
extern const QString WaterNotWarmerThanRoom;
extern const QString OutdoorNotFreezing;
extern const QString VolumeNotPositive;
extern const QString PowerNotPositive;
extern const QString GainsCoverLoss;
} // namespace TornText

} // namespace zarnik
