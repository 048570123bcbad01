#pragma once
// One section of a smoke-exhaust shaft or of a pressurization duct as the section dialogs describe
// it: its material, flow area (a straight duct: its diameter), length and local resistance. The
// coefficient of a fitting follows from its geometry. The two dialogs share all of it; the duct
// dialog knows two intake fittings more. Nothing here knows about a window.
#include "common/Calculation.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zarnik {

// The shaft of a smoke-exhaust system and the supply duct of a pressurization fan.
enum class SectionFamily { Shaft, Duct };

// Kinds of local resistance. The shaft dialog lists the first six in this order; the duct dialog
// inserts the hood and the intake grille after the straight section.
enum class SectionKind { Straight, Bend, Diffuser, Confuser, Expansion, Contraction, Hood, Grille };

// The kinds of a family in the order of its dialog's list: a kind's position there is the number
// the grid and the project file store.
QList<SectionKind> SectionKinds(SectionFamily family);
int SectionKindIndex(SectionFamily family, SectionKind kind);
// The kind at a stored number; a number outside the list gives the nearest end of it.
SectionKind SectionKindAt(SectionFamily family, int index);

// Material names and their roughness coefficients, in the order of the dialog's list.
QStringList SectionMaterials();
double MaterialRoughness(int materialIndex);
// The dialog's kind names and the caption of the parameter field for each kind.
QStringList SectionKindNames(SectionFamily family = SectionFamily::Shaft);
QString SectionParameterLabel(SectionKind kind);

// Which fields a kind shows: the parameter and the coefficient for every fitting, the half angle
// for the diffuser, the length for sections that have one.
bool SectionShowsParameter(SectionKind kind);
bool SectionShowsAngle(SectionKind kind);
bool SectionShowsLength(SectionKind kind);

// The texts that tell the two dialogs apart.
struct SectionDialogTexts
{
    QString objectName, caption, computeButton, lengthLabel;
};
SectionDialogTexts SectionTexts(SectionFamily family);
// The size field is a flow area, except for a straight duct, whose size is its diameter.
bool SectionSizeIsDiameter(SectionFamily family, SectionKind kind);
QString SectionSizeLabel(SectionFamily family, SectionKind kind);
QString SectionSizeUnit(SectionFamily family, SectionKind kind);

// What the dialog holds: the choices and the field texts as typed.
struct SectionInput
{
    SectionFamily family = SectionFamily::Shaft;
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
    SectionFamily family = SectionFamily::Shaft;
    double Fi = 0, Li = 0, Gi = 0;
    QString material;
    int materialIndex = 0;
    double Kc = 1;
    SectionKind kind = SectionKind::Straight;
    double parameter = 0; // turn radius or area ratio; 0 for a straight section
    double halfAngle = 1; // degrees, the diffuser's; 1 otherwise
};

// The local resistance coefficient of a fitting: p is the parameter, Fi the flow area (the bend
// needs the diameter, the hood the area), y the half opening angle in degrees. The formulas can give zero or
// less.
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
