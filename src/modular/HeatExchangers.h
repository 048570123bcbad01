#pragma once
// Heater and cooler selection of the modular supply units: empirical fits of the manufacturer's
// heat exchangers. Flows m3/h, temperatures degC, powers kW, air resistance Pa, water side kPa,
// lengths mm, costs whole roubles.
#include "modular/ModularCatalogue.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zarnik {

constexpr int kMaxHeaterCandidates = 10;

struct HeaterCandidate
{
    bool used = false;
    bool electric = false;
    QString tip, model;
    int kanalIndex = 0;
    int count = 1;
    double waterFlow = 0;       // kg/h, 0 for electric heaters
    double airOutlet = 0;       // degC
    double waterOutlet = 0;     // degC, 0 for electric heaters
    double airResistance = 0;   // Pa
    double waterResistance = 0; // kPa, 0 for electric heaters
    double power = 0;           // kW
    double length = 0;          // mm
    long long cost = 0;
};

struct HeaterDuty
{
    double G = 0, tv1 = 0, tv2 = 0, tj1 = 0, tj2 = 0;
    double requiredArea = 0; // m2 of duct the heater needs at least
};

// The rows of a type in class-and-model order; empty when the table has none.
std::vector<WaterHeaterRow> WaterHeaterRows(const ModularCatalogue &cat, const QString &type);
std::vector<ElectricHeaterRow> ElectricHeaterRows(const ModularCatalogue &cat, const QString &type);

// The heater of a type chosen for the duty; empty when the type has no rows.
std::optional<HeaterCandidate> SelectWaterHeater(const ModularCatalogue &cat, const QString &type,
                                                 const HeaterDuty &duty);
std::optional<HeaterCandidate> SelectElectricHeater(const ModularCatalogue &cat, const QString &type,
                                                    const HeaterDuty &duty);

// A heater whose outlet air stays below the required temperature (beyond the rounding of its fit):
// the note its column shows, or an empty string when it reaches the temperature.
QString HeaterShortfall(const HeaterCandidate &c, double requiredOutlet);
// The candidate row that shows the outlet air temperature.
constexpr int kCandidateAirOutletRow = 3;

// The texts of candidate column rows 0..10 and the row titles of column 0.
constexpr int kCandidateRows = 11;
QStringList CandidateRowTitles();
QStringList CandidateColumn(const HeaterCandidate &c, double G, const QString &ductSection);

// Standard duct classes of the coolers.
struct CoolerClass
{
    int kanalIndex;
    double area;
    QString label; // cm, "60x35"; empty for class 9
    double zeta;   // water-side resistance coefficient
};
const std::vector<CoolerClass> &CoolerClasses();
// The class of an area (class 9 is never matched back); 0 when none.
int CoolerClassOfArea(double area);
QString CoolerLabelOfArea(double area);
double CoolerZetaOfArea(double area);
// The duct area of a cooler sized for its own flow at 3 m/s.
double CoolerAreaForFlow(double coolerFlow);
// The compressor-condenser model for a total cooling power.
QString CondensingUnitModel(double coolingPower);

struct CoolerDuty
{
    double flow = 0, t1 = 0, t2 = 0, humidity = 0;
    int type = 1; // 0 water ("ЛАНВ"), 1 freon ("ЛАНФ")
};

struct CoolerResult
{
    bool sized = false;
    int type = 1;
    QString typeText; // "ЛАНВ" or "ЛАНФ"
    double area = 0;
    int kanalIndex = 0;
    QString sizeLabel;
    QString condensingUnit;
    double power = 0, airResistance = 0;
    double waterFlow = 0, waterResistance = 0; // water coolers only
    std::optional<double> length;              // Dlina of LANV_LANF, empty when no row
    std::optional<long long> cost;             // Stoimost of LANV_LANF
    std::optional<double> condensingUnitPrice; // Price of KKB
};

// Sizes the cooler in a duct of `area` m2.
CoolerResult SizeCooler(const ModularCatalogue &cat, const CoolerDuty &duty, double area);
// The area of duct class k: the standard class area, else the duct's own (a class the coolers do
// not know, which then matches no cooler class).
double DuctClassArea(const ModularCatalogue &cat, int kanalIndex);

constexpr int kCoolerRows = 8;
QStringList CoolerRowTitles();
QStringList CoolerValues(const CoolerResult &r);

} // namespace zarnik
