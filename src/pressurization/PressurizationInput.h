#pragma once
// The inputs of the pressurization calculation: what its window holds (and its project file
// stores) and the values the wizard steps accept from it. The scheme of air supply fixes how many
// steps the wizard has and how many fans (each with its own duct) the calculation sizes.
#include "common/Calculation.h"
#include "common/InputEcho.h"
#include "common/SectionCheck.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace zarnik {

constexpr int kPressurizationFans = 3;
constexpr int kPressurizationSteps = 5;

// The window's field texts and choices, as typed; the defaults are those of a new window.
struct PressurizationInput
{
    // Step 1
    QString projectName;                // Input_ProjectName
    QString tn = QStringLiteral("15");  // Input_tn
    QString V = QStringLiteral("2");    // Input_V
    QString N = QStringLiteral("10");   // Input_N
    QString h = QStringLiteral("3");    // Input_h
    QString n = QStringLiteral("4");    // Input_nn
    QString b = QStringLiteral("1");    // Input_b
    QString m = QStringLiteral("2");    // Input_m
    QString A = QStringLiteral("1");    // Input_A
    QString G = QStringLiteral("5000"); // Input_G
    int tambur = 0;                     // RB_Tambur: 0 " - Прямой", 1 " - Другой"
    // Step 2
    int scheme = 1;                   // RB_Vozduh_SH, _L, _L1, _L2: schemes 1..4
    QString Nz = QStringLiteral("4"); // Input_Nz
    // Steps 3..5: the duct sections of fans 1..3 (StringGrid_Ychastki, _2, _3)
    std::array<std::vector<SectionRow>, kPressurizationFans> sections{
        std::vector<SectionRow>{SectionRow(kSectionCells)},
        std::vector<SectionRow>{SectionRow(kSectionCells)},
        std::vector<SectionRow>{SectionRow(kSectionCells)}};
};

// Steps of the wizard and fans of a scheme (1..4): 3 and 1, 3 and 1, 4 and 2, 5 and 3.
int SchemeStepCount(int scheme);
int SchemeFanCount(int scheme);
// The texts of the scheme buttons, and of the scheme in the echo.
QString SchemeButtonText(int scheme);
// The section grid of fan k (1..3).
QString SectionGridName(int fan);

// The values a window has accepted so far; each step overwrites what it reads.
struct PressurizationAccepted
{
    double tn = 0, v = 0, h = 0, b = 0, A = 0, G = 0;
    // Whole numbers, rounded when accepted; kept as reals so a huge entry cannot overflow.
    double N = 0, n = 0, m = 0, Nz = 0;
    bool tambur = true; // " - Прямой"
    int scheme = 1;
    std::array<std::vector<SectionRecord>, kPressurizationFans> sections;
};

// Accepts step `step` (1..5) of `in` into `accepted` and `echo`: the echo lines of this step and
// every later one are dropped first; on success the step's lines are added. On failure the values
// read before the failing field keep their new values and the failure names the field to focus.
std::optional<InputFailure> AcceptPressurizationStep(int step, const PressurizationInput &in,
                                                     PressurizationAccepted &accepted, InputEcho &echo);

// Message texts of the window.
namespace PressurizationText {
QString NotPositive(const QString &text);
extern const QString NoSection;
extern const QString LiftCountRange;
extern const QString DoorCountRange;
extern const QString ShaftSchemeLifts;
} // namespace PressurizationText

} // namespace zarnik
