#pragma once
// Reading and checking the inputs of a selection run, in the fixed order the user is told about.
#include "common/Calculation.h"
#include "selection/SelectionRun.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zarnik {

// What a selection window holds: the field texts and choices as the user left them.
struct SelectionInput
{
    FanFamily family = FanFamily::General;
    QString flow = QStringLiteral("5000");          // Input_Q
    QString fullPressure = QStringLiteral("500");   // Input_P / Input_Ptotal
    QString staticPressure = QStringLiteral("500"); // Input_Pstat / Input_Pst
    QString temperature = QStringLiteral("20");     // Input_T (smoke exhaust)
    bool fullPressureTab = false;                   // the full-pressure series tab is active
    int band = 15;                                  // TrackBar1, %
    QStringList checkedSeries;                      // checked items of the active tab, in list order
    QStringList checkedSizes;
    QStringList uncheckedSizes;
    QList<int> checkedPoles; // with the hidden boxes that always stay checked
    bool singlePhase = true, threePhase = true;
    int fireClass = 0; // 0: 300 °C, 1: 400 °C, 2: 600 °C

    // A fresh window of the family: its band and start tab, every pole box checked, no series
    // and no sizes (the lists come from the catalogue).
    static SelectionInput defaults(FanFamily family);
};

// Reads the texts in the order the user is told about: the temperature (smoke exhaust), the flow,
// the pressure of the active tab, whether the duty is within the run's arithmetic, then sizes
// (refused only when the size list has entries and none is checked) and poles.
Validated<SelectionRequest> ValidateSelection(const SelectionInput &in);

// What a selection window lists, read from the family's catalogue table.
struct SelectionLists
{
    std::vector<SeriesEntry> series; // davlen: the series belongs on the full-pressure tab
    QStringList sizes;
    QStringList diameters;
};
// Empty lists with *error set when the catalogue cannot be read: the failure of every list that
// could not be read, one per line, each naming the catalogue file and the cause.
SelectionLists LoadSelectionLists(FanFamily family, QString *error);

// The series of one tab, in list order.
QStringList TabSeries(const SelectionLists &lists, bool fullPressureTab);

// Message texts shared by the selection windows.
namespace SelectionText {
extern const QString FlowNotPositive;
extern const QString PressureNotPositive;
extern const QString NoSizeChecked;
extern const QString NoPoleChecked;
extern const QString NoSeriesChecked;      // general window
extern const QString NoSeriesCheckedSmoke; // smoke window
extern const QString NoFanAccepted1;
extern const QString NoFanAccepted2;
extern const QString TooManyFans;
extern const QString SmokeStaticNotPositive;
extern const QString SmokeTotalNotPositive;
extern const QString TemperatureTooLow;
extern const QString FlowOutOfRange;
extern const QString PressureOutOfRange;
} // namespace SelectionText

} // namespace zarnik
