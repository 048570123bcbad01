#pragma once
// The fan of a modular unit: the lists of its selection window (TFormPritochPodbor), the window's
// inputs with their validation, and the run, which is the general selection run restricted to
// rectangular duct fans and filtered also by impeller diameter and duct size.
#include "catalogue/FanRecord.h"
#include "common/Calculation.h"
#include "modular/UnitComposition.h"
#include "selection/SelectionRun.h"

#include <QList>
#include <QStringList>

#include <vector>

namespace zarnik {

struct UnitFanListItem
{
    QString caption;
    bool square = false; // A = B: the list shows the square-size picture
};

// What the window lists, from the rectangular duct fans of the catalogue (not round, not roof,
// not pressurization fans).
struct UnitFanLists
{
    std::vector<UnitFanListItem> series;    // each catalogue name once (25 characters), in name order;
                                            // square when one of its rows has A = B
    QStringList diameters;                  // distinct D texts of the whole table, in table order
    std::vector<UnitFanListItem> ductSizes; // distinct A*B, ordered by A then B
};

UnitFanLists UnitFanListsOf(const std::vector<FanRecord> &catalogue);
// From the program's catalogue; empty lists with *error set when it cannot be read.
UnitFanLists LoadUnitFanLists(QString *error);

// The window's inputs as the controls hold them.
struct UnitFanInput
{
    QString flow;     // Input_Q
    QString pressure; // Input_P (full pressure)
    int band = 20;    // TrackBar1, %
    QStringList checkedSeries;
    QStringList checkedDiameters, uncheckedDiameters;
    QStringList checkedDucts, uncheckedDucts; // "A*B" captions
    QList<int> checkedPoles = {2, 4, 6, 8};
    bool singlePhase = true, threePhase = true;

    // The window as the unit hands it over: flow round(G), pressure round(total pressure), every
    // series and diameter checked, and of the duct sizes only the unit's own (none when the
    // catalogue has no fan of that size).
    static UnitFanInput forUnit(const UnitComposition &unit, const UnitFanLists &lists);
};

namespace UnitFanText {
extern const QString NoDiameterChecked;
extern const QString NoDuctChecked;
extern const QString WindowCaption;
} // namespace UnitFanText

// Flow, pressure, diameters, duct sizes, poles: the first failure with its messages and field.
Validated<SelectionRequest> ValidateUnitFan(const UnitFanInput &in);

// The run on the program's catalogue (or on given rows): the general run with the unit fan's
// filters, working tables with Dlina, and the operating point to 0.01 m3/h.
SelectionOutcome RunUnitFanSelection(const SelectionRequest &request);
SelectionOutcome RunUnitFanSelection(const SelectionRequest &request,
                                     const std::vector<FanRecord> &catalogue);

} // namespace zarnik
