#pragma once
// One section of a shaft as the section dialog describes it: its material, flow area, length and
// local resistance. The coefficient of a fitting follows from its geometry; the pressurization
// calculator reads its duct sections the same way, so nothing here knows about a window.
#include "common/Calculation.h"

#include <QString>
#include <QStringList>

namespace zarnik {

// Kinds of local resistance, in the order of the dialog's list.
enum class SectionKind { Straight = 0, Bend = 1, Diffuser = 2, Confuser = 3, Expansion = 4, Contraction = 5 };
constexpr int kSectionKindCount = 6;

// Material names and their roughness coefficients, in the order of the dialog's list.
QStringList SectionMaterials();
double MaterialRoughness(int materialIndex);
// The dialog's kind names and the caption of the parameter field for each kind.
QStringList SectionKindNames();
QString SectionParameterLabel(SectionKind kind);

// Which fields a kind shows: the parameter and the coefficient for every fitting, the half angle
// for the diffuser, the length for sections that have one.
bool SectionShowsParameter(SectionKind kind);
bool SectionShowsAngle(SectionKind kind);
bool SectionShowsLength(SectionKind kind);

// What the dialog holds: the choices and the field texts as typed.
struct SectionInput
{
    int material = 0;
    SectionKind kind = SectionKind::Straight;
    QString value = QStringLiteral("1");       // Input_Value
    QString angle = QStringLiteral("45");      // Input_Y
    QString area = QStringLiteral("2");        // Input_Fi
    QString length = QStringLiteral("3");      // Input_Li
    QString coefficient = QStringLiteral("0"); // Input_G
};

// The accepted section.
struct SectionResult
{
    double Fi = 0, Li = 0, Gi = 0;
    QString material;
    int materialIndex = 0;
    double Kc = 1;
    SectionKind kind = SectionKind::Straight;
    double parameter = 0; // turn radius or area ratio; 0 for a straight section
    double halfAngle = 1; // degrees, the diffuser's; 1 otherwise
};

// The local resistance coefficient of a fitting: p is the parameter, Fi the flow area (the bend
// needs the diameter), y the half opening angle in degrees. The formulas can give zero or less.
double SectionCoefficient(SectionKind kind, double p, double Fi, double y);

// "> Расчет <": reads the fields in the dialog's order and computes the coefficient; the accepted
// value's Gi is what goes into Input_G (in general format with 6 significant digits).
Validated<SectionResult> ComputeSection(const SectionInput &in);
// "ОК": reads the same fields and the typed coefficient; a fitting's coefficient must be positive,
// a straight section's may be zero but not negative.
Validated<SectionResult> AcceptSection(const SectionInput &in);

// The grid cells 1..8 of an accepted section: Fi, Li, Gi, material, Kc, kind, parameter, half
// angle, numbers written as the grid shows them (cut, not rounded, after the separator).
QStringList SectionGridCells(const SectionResult &section);
// A number in general format with 6 significant digits cut after `decimals` characters.
QString CutNumber(double x, int decimals);

} // namespace zarnik
