/*
 * Turns a section dialog's typed texts into a SectionResult. readGeometry reads material, area and
 * then the length, parameter and angle the kind shows. It stops at the first bad field with that
 * field's objectName for focus. ComputeSection then takes a fitting's coefficient from its
 * formula, while AcceptSection takes the typed coefficient and checks its sign. A family's kind
 * list gives the numbers that SectionGridCells writes into the grid row.
 */
#include "common/DuctSection.h"

#include "common/NumberEntry.h"
#include "common/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace zarnik {

namespace {

// objectNames of the dialog fields, returned in a failure as the field to focus.
const QString kArea = QStringLiteral("Input_Fi");
const QString kLength = QStringLiteral("Input_Li");
const QString kValue = QStringLiteral("Input_Value");
const QString kAngle = QStringLiteral("Input_Y");
const QString kCoefficient = QStringLiteral("Input_G");

// Reads one field; `positive` fields refuse zero and less with the field's own text in the message.
std::optional<double> readField(const QString &text, const QString &field, bool positive,
                                InputFailure &failure)
{
    // Text that is not a number gets the shared number-entry messages. The positive check quotes
    // the text as typed, so "0" gives "0 не может быть меньше или равно нулю?!".
    const auto v = ParseNumber(text);
    if (!v) {
        failure = {NumberEntryFailureMessages(text), field};
        return std::nullopt;
    }
    if (positive && *v <= 0) {
        failure = {{text + QStringLiteral(" не может быть меньше или равно нулю?!")}, field};
        return std::nullopt;
    }
    return v;
}

// The geometry shared by "> Расчет <" and "ОК": material, Fi, Li, the parameter and the angle.
std::optional<SectionResult> readGeometry(const SectionInput &in, InputFailure &failure)
{
    SectionResult r;
    // An out-of-range material index falls on the nearest end, e.g. 7 gives the last material, and
    // the same clamp picks its roughness.
    r.materialIndex = std::clamp(in.material, 0, int(SectionMaterials().size()) - 1);
    r.material = SectionMaterials().at(r.materialIndex);
    r.Kc = MaterialRoughness(r.materialIndex);
    r.family = in.family;
    r.kind = in.kind;
    // Defaults for fields the kind hides: half angle 1 except for the diffuser, length 0 for bend,
    // expansion and contraction, and parameter 0 for a straight section.
    r.halfAngle = 1;
    const auto fi = readField(in.area, kArea, true, failure);
    if (!fi)
        return std::nullopt;
    r.Fi = *fi;
    // Fields are read in the dialog's order, so the failure reported is that of the first bad
    // field shown.
    if (SectionShowsLength(in.kind)) {
        const auto li = readField(in.length, kLength, true, failure);
        if (!li)
            return std::nullopt;
        r.Li = *li;
    }
    if (SectionShowsParameter(in.kind)) {
        const auto p = readField(in.value, kValue, true, failure);
        if (!p)
            return std::nullopt;
        r.parameter = *p;
    }
    if (SectionShowsAngle(in.kind)) {
        const auto y = readField(in.angle, kAngle, true, failure);
        if (!y)
            return std::nullopt;
        r.halfAngle = *y;
    }
    return r;
}

} // namespace

QStringList SectionMaterials()
{
    return {QStringLiteral("Металл"), QStringLiteral("Бетон"), QStringLiteral("Кирпич"),
            QStringLiteral("Штукатурка")};
}

double MaterialRoughness(int materialIndex)
{
    static const double kRoughness[] = {1.0, 1.7, 2.1, 2.7};
    // Four values, one per material name, and the clamp keeps any index inside them.
    return kRoughness[std::clamp(materialIndex, 0, 3)];
}

QList<SectionKind> SectionKinds(SectionFamily family)
{
    using K = SectionKind;
    if (family == SectionFamily::Duct)
        return {K::Straight, K::Hood,     K::Grille,    K::Bend,
                K::Diffuser, K::Confuser, K::Expansion, K::Contraction};
    return {K::Straight, K::Bend, K::Diffuser, K::Confuser, K::Expansion, K::Contraction};
}

int SectionKindIndex(SectionFamily family, SectionKind kind)
{
    // indexOf gives -1 for a kind the family does not list, e.g. Hood in the shaft list, and that
    // becomes 0.
    return std::max(0, int(SectionKinds(family).indexOf(kind)));
}

SectionKind SectionKindAt(SectionFamily family, int index)
{
    const QList<SectionKind> kinds = SectionKinds(family);
    // Example: index 9 in the six-kind shaft list gives Contraction, and -1 gives Straight.
    return kinds.at(std::clamp(index, 0, int(kinds.size()) - 1));
}

namespace {
QString kindName(SectionKind kind)
{
    switch (kind) {
    case SectionKind::Straight:
        return QStringLiteral("Прямой");
    case SectionKind::Bend:
        return QStringLiteral("Отвод 90 градусов");
    case SectionKind::Diffuser:
        return QStringLiteral("Диффузор");
    case SectionKind::Confuser:
        return QStringLiteral("Конфузор");
    case SectionKind::Expansion:
        return QStringLiteral("Резкое расширение");
    case SectionKind::Contraction:
        return QStringLiteral("Резкое сужение");
    case SectionKind::Hood:
        return QStringLiteral("Зонт");
    case SectionKind::Grille:
        return QStringLiteral("Впускная решетка");
    }
    // Reached only for a value outside the enumerators.
    return {};
}
} // namespace

QStringList SectionKindNames(SectionFamily family)
{
    QStringList names;
    for (SectionKind kind : SectionKinds(family))
        names << kindName(kind);
    return names;
}

SectionDialogTexts SectionTexts(SectionFamily family)
{
    if (family == SectionFamily::Duct)
        return {QStringLiteral("TdgPodporYchastok"), QStringLiteral("Задайте параметры участка подвода"),
                QStringLiteral("CalckBtn"), QStringLiteral("Длина участка Li:")};
    return {QStringLiteral("TdgSMKCalkYchastok"), QStringLiteral("Задайте параметры участка шахты"),
            QStringLiteral("CalkBtn"), QStringLiteral("Длина участка шахты Li:")};
}

bool SectionSizeIsDiameter(SectionFamily family, SectionKind kind)
{
    // A straight shaft section is still sized by area; only the straight duct is sized by
    // diameter.
    return family == SectionFamily::Duct && kind == SectionKind::Straight;
}

QString SectionSizeLabel(SectionFamily family, SectionKind kind)
{
    if (family == SectionFamily::Shaft)
        return QStringLiteral("Проходное сеч-е Fi:");
    return SectionSizeIsDiameter(family, kind) ? QStringLiteral("Диаметр, di:")
                                               : QStringLiteral("Площадь сечения, Fi:");
}

QString SectionSizeUnit(SectionFamily family, SectionKind kind)
{
    return SectionSizeIsDiameter(family, kind) ? QStringLiteral("м") : QStringLiteral("м2");
}

QString SectionParameterLabel(SectionKind kind)
{
    switch (kind) {
    case SectionKind::Straight:
        return {};
    case SectionKind::Hood:
        return QStringLiteral("Расстояние от края зонта до торца трубы - h, м:");
    case SectionKind::Grille:
        return QStringLiteral("Относительная свободная площадь - fp:");
    case SectionKind::Bend:
        return QStringLiteral("Радиус поворота - R, м:");
    case SectionKind::Diffuser:
        return QStringLiteral("Отношение площадей выхода и входа - Fd:");
    case SectionKind::Confuser:
        return QStringLiteral("Отношение площадей выхода и входа - Fk:");
    case SectionKind::Expansion:
        return QStringLiteral("Отношение площадей входа и выхода - Fp:");
    case SectionKind::Contraction:
        return QStringLiteral("Отношение площадей выхода и входа - Fc:");
    }
    return {};
}

bool SectionShowsParameter(SectionKind kind)
{
    return kind != SectionKind::Straight;
}

bool SectionShowsAngle(SectionKind kind)
{
    return kind == SectionKind::Diffuser;
}

bool SectionShowsLength(SectionKind kind)
{
    return kind != SectionKind::Bend && kind != SectionKind::Expansion && kind != SectionKind::Contraction;
}

double SectionCoefficient(SectionKind kind, double p, double Fi, double y)
{
    switch (kind) {
    case SectionKind::Straight:
        return 0;
    case SectionKind::Bend: {
        // The bend works on the diameter of a round section of area Fi. Example: Fi = 2 gives d ≈
        // 1.596; with R = 1, 0.38 · (1/1.596)^-0.8 ≈ 0.552.
        const double d = std::sqrt(4 * Fi / std::numbers::pi);
        return 0.38 * std::pow(p / d, -0.8);
    }
    case SectionKind::Diffuser:
        // With the dialog defaults p = 1 and y = 45, the bracket is -0.98 and the result about
        // -0.60, a negative coefficient that ComputeSection still accepts.
        return 0.11 * std::pow(y, 0.45) * (-0.44 * p * p + 2.46 * p - 3);
    case SectionKind::Confuser:
        // p is positive after validation, so the logarithm is finite; p = 1 gives 0.0154.
        return 0.05 * std::log(p) + 0.0154;
    case SectionKind::Expansion:
        // At p = 1 both sudden-change formulas give exactly 0.
        return 0.8 * p * p - 1.8 * p + 1;
    case SectionKind::Contraction:
        return 0.2 * p * p - 0.8 * p + 0.6;
    case SectionKind::Hood:
        return std::pow(p / Fi, -0.39);
    case SectionKind::Grille:
        return 0.97 * std::pow(p, 2.45);
    }
    return 0;
}

Validated<SectionResult> ComputeSection(const SectionInput &in)
{
    InputFailure failure;
    std::optional<SectionResult> r = readGeometry(in, failure);
    if (!r)
        return Validated<SectionResult>::refuse(failure.messages, failure.field);
    if (in.kind == SectionKind::Straight) {
        // A straight section has no formula: its coefficient is the one typed.
        const auto g = ParseNumber(in.coefficient);
        r->Gi = g.value_or(0);
    } else {
        r->Gi = SectionCoefficient(in.kind, r->parameter, r->Fi, r->halfAngle);
    }
    return Validated<SectionResult>::accept(*r);
}

Validated<SectionResult> AcceptSection(const SectionInput &in)
{
    InputFailure failure;
    std::optional<SectionResult> r = readGeometry(in, failure);
    if (!r)
        return Validated<SectionResult>::refuse(failure.messages, failure.field);
    // Fittings refuse zero and less here. For a straight section zero passes, and a negative value
    // is caught by the check below.
    const auto g = readField(in.coefficient, kCoefficient, in.kind != SectionKind::Straight, failure);
    if (!g)
        return Validated<SectionResult>::refuse(failure.messages, failure.field);
    if (*g < 0)
        return Validated<SectionResult>::refuse(
            {QStringLiteral(
                 "Заданные параметры привели к отрицательному значению вычисленного коэфф. местного "
                 "сопротивления Gi:") +
             FormatShortest(*g) + QStringLiteral(". Введите корректные значения!")},
            kCoefficient);
    r->Gi = *g;
    return Validated<SectionResult>::accept(*r);
}

QString CutNumber(double x, int decimals)
{
    return CutDecimals(FormatGeneral(x, 6), decimals);
}

QStringList SectionGridCells(const SectionResult &s)
{
    // Gi is rounded to four places before being cut at four, so the last shown digit is rounded:
    // 0.55239 shows as 0.5524, not 0.5523.
    const double gi = std::round(s.Gi * 1e4) / 1e4;
    // The kind cell is the position in the family's list, not the enum value: Bend is 3 in the
    // duct list but 1 in the shaft list.
    return {CutNumber(s.Fi, 2),        CutNumber(s.Li, 2),
            CutNumber(gi, 4),          s.material,
            CutNumber(s.Kc, 2),        QString::number(SectionKindIndex(s.family, s.kind)),
            CutNumber(s.parameter, 2), CutNumber(s.halfAngle, 2)};
}

} // namespace zarnik
