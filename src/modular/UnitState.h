#pragma once
// What a modular supply unit window has chosen so far, as plain values: the duct list, the heater
// candidates and the applied one, the cooler, the duct class, the component lists with their
// checks and piece counts, the running totals and the composition lines; and what
// "Подбор вентилятора>>" hands on to the fan selection and the unit's printout.
#include "modular/HeatExchangers.h"
#include "modular/ModularCatalogue.h"
#include "modular/UnitComposition.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace zarnik {

// One row of the duct list on the duct page: size, velocity and its rating, as shown.
struct DuctListRow
{
    int num = 0;
    QString size;     // "600*350  [мм*мм]"
    QString velocity; // "4,63  [м/c]"
    QString rating;   // "рекомендуемо", "приемлемо", "нежелательно"
};

struct ComponentItem
{
    QString text;
    bool checked = false;
};

struct ComponentList
{
    std::vector<ComponentItem> items;
    // Piece counts by list position (silencers and inserts); they outlive a refill of the list.
    std::vector<int> counts = std::vector<int>(16, 1);
};

struct UnitTotals
{
    bool shown = false;  // the labels are empty until a run
    double length = 0;   // mm
    double pressure = 0; // Pa
    long long cost = 0;  // roubles
};

// The three total texts as the window shows them: round(L) " мм", round(P) " Па", C " руб.".
QStringList TotalsTexts(const UnitTotals &totals);

struct UnitState
{
    int kind = 1;
    // Duty as accepted by the last run (and, for the flow, by the duct list).
    double G = 3500, freePressure = 0, vmax = 0;
    double tv1 = 0, tv2 = 0, tj1 = 0, tj2 = 0;
    CoolerDuty coolerDuty;

    std::vector<DuctListRow> ductList;
    int currentDuctRow = 1; // 1-based

    bool runDone = false;
    int backPage = -1; // 0 after a run from the duct page, 1 after a run from the input page
    bool candidateGridShown = false;
    bool coolerGridShown = false;
    std::vector<HeaterCandidate> candidates; // column c of the grid holds candidates[c - 1]
    int currentColumn = 1;
    CoolerResult cooler;

    int ductClass = 0;
    QString ductSection; // Sechenie of the duct class

    std::array<ComponentList, kComponentKinds> components;
    UnitTotals totals;
    QStringList composition;
    QString kindLabel;
    QString treeFile; // the tree of component kinds the last run loaded

    // The applied heater (current column), or null.
    const HeaterCandidate *currentCandidate() const;
};

// Everything "Подбор вентилятора>>" hands on.
struct ModularHandOver
{
    std::vector<UnitElement> elements; // heater, cooler, ККБ, components in list order
    UnitPrintTexts texts;
    double G = 0;             // m3/h
    double totalPressure = 0; // Pa, the running total
    UnitTotals totals;
    long long fanFlow = 0;     // round(G), the fan window's flow
    long long fanPressure = 0; // round(total pressure), the fan window's pressure
    QString ductSection;       // the unit's duct size, "600*350"
    int ductClass = 0;

    // What the fan window, the composition table and the printout take from it.
    UnitComposition composition() const;
};

} // namespace zarnik
