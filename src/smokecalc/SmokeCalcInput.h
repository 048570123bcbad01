#pragma once
// The inputs of the smoke-exhaust calculation: what its window holds (and its project file stores)
// and the values the five wizard steps accept from it, step by step.
#include "common/Calculation.h"
#include "common/DuctSection.h"
#include "common/InputEcho.h"
#include "common/SectionCheck.h"
#include "common/StepReader.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zarnik {

// The window's field texts and choices, as typed; the defaults are those of a new window.
struct SmokeCalcInput
{
    // Step 1
    QString projectName;               // Input_ProjectName
    bool residential = true;           // RB_G (else RB_D)
    bool corridor = true;              // RB_X (else RB_P)
    bool reservoir = true;             // RB_R (else RB_C: sprinklered)
    bool byStandard = true;            // RB_SNIP (else RB_NoSnip)
    QString H = QStringLiteral("2");   // Input_H
    QString B = QStringLiteral("1");   // Input_B
    QString A = QStringLiteral("500"); // Input_A
    QString hh = QStringLiteral("4");  // Input_hh
    QString Yz = QStringLiteral("2");  // Input_Yz
    QString Pf = QStringLiteral("0");  // Input_Pf
    // Step 2
    QString dH = QStringLiteral("3");  // Input_dH
    QString Ke = QStringLiteral("30"); // Input_Ke
    QString Tn = QStringLiteral("15"); // Input_Tn
    QString V = QStringLiteral("2");   // Input_V
    QString Kd = QStringLiteral("1");  // Input_Kd
    QString Ad1 = QStringLiteral("2"); // Input_Ad1
    QString Ad2 = QStringLiteral("2"); // Input_Ad2
    QString Ad3 = QStringLiteral("2"); // Input_Ad3
    int substance = 0;                 // RB_2_4
    // Step 3
    QString Nk = QStringLiteral("1");  // Input_Nk
    bool branches = true;              // RB_3_Otv (else RB_3_Otv_without)
    QString Lo = QStringLiteral("10"); // Input_Lo
    QString Fo = QStringLiteral("1");  // Input_Fo
    QString valveName;                 // Input_Name_Klapan
    QString Fk = QStringLiteral("1");  // Input_Fk
    QString N = QStringLiteral("25");  // Input_N
    int valveEntry = 0;                // RG_3_1: 0 at 90 degrees, 1 below 90
    int valveGrille = 0;               // RG_3_2: 0 with a decorative grille, 1 without
    // Step 4
    std::vector<SectionRow> sections{SectionRow(kSectionCells)}; // StringGrid_Ychastki
    // Step 5
    int fanType = 0;                      // RG_5_1: 0 roof fan, 1 other
    QString hv = QStringLiteral("2");     // Input_hv
    QString Lv = QStringLiteral("4");     // Input_Lv
    QString dv = QStringLiteral("1");     // Input_dv
    QString outlet = QStringLiteral("1"); // Input_Gamma_Sopr
};

// Item texts of the choices, in their lists' order.
QStringList SubstanceNames();
QStringList FanTypeNames();

// The room class the step-1 buttons give.
struct RoomClass
{
    bool residential = false, corridor = false, otherRoom = false;
    bool reservoir = false, sprinklered = false;
};
RoomClass ClassifyRoom(const SmokeCalcInput &in);

// Which optional groups of step 1 are shown for the room class.
struct Step1Layout
{
    bool roomType = false, standard = false, reservoir = false, door = false, area = false,
         roomHeight = false, curtain = false, perimeter = false;
};
Step1Layout LayoutStep1(const SmokeCalcInput &in);

// The values a window has accepted so far. A new window has all of them at zero; each step
// overwrites what it reads. Every value a calculation uses is read by a step it passes through, so
// the result never depends on what the window accepted before.
struct SmokeCalcAccepted
{
    RoomClass room;
    bool byStandard = false, largeFire = false;
    double H = 0, B = 0, A = 0, h = 0, Yz = 0, Pf = 0;
    double dH = 0, Tn = 0, V = 0;
    // Whole numbers, rounded when accepted; kept as reals so a huge entry cannot overflow.
    double Ke = 0, Kd = 0;
    double Ad1 = 0, Ad2 = 0, Ad3 = 0;
    double T = 0, gamma = 0;
    double Nk = 0, N = 0;
    double Lo = 0, Fo = 0, Fk = 0;
    QString valveName;
    double Gk = 0;
    std::vector<SectionRecord> sections;
    int fanType = 0;
    double hv = 0, Lv = 0, dv = 0, outlet = 0;
    // Layout of step 2 as step 1 left it, and of step 5.
    bool evacueesShown = false, outdoorShown = false, substanceShown = false;
};

// Accepts step `step` (1..5) of `in` into `accepted` and `echo`. The echo lines of this step and
// every later one are dropped first; on success the step's lines are added. On failure the values
// read before the failing field keep their new values and the failure names the field to focus.
std::optional<InputFailure> AcceptSmokeStep(int step, const SmokeCalcInput &in, SmokeCalcAccepted &accepted,
                                            InputEcho &echo);

// Message texts of the window.
namespace SmokeCalcText {
extern const QString NotPositive;
extern const QString NoShaft;
extern const QString DoorCountRange;
} // namespace SmokeCalcText

} // namespace zarnik
