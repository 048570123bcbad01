#pragma once
// The section grid of a calculator as its window holds it, and the check that turns the grid rows
// into accepted sections when the step that shows the grid is accepted. The smoke-exhaust shaft and
// the pressurization ducts use the same grid and the same check; they differ only by their texts.
#include "common/StepReader.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zarnik {

// One data row of a section grid: cells 1..8 as text (Fi, Li, Gi, material, Kc, kind, parameter,
// half angle); the row number is its position.
using SectionRow = QStringList;
constexpr int kSectionCells = 8;

// One accepted section: length, flow area (or a straight duct's diameter), local resistance,
// roughness, material and the kind as its dialog numbers it.
struct SectionRecord
{
    double Li = 0, Fi = 0, Gi = 0, Kc = 1;
    QString material;
    int kind = 0;
};

// The texts of one calculator's section check.
struct SectionCheckTexts
{
    QString gridField; // objectName of the grid
    QString noSection; // a single row without Fi or Li, or with Fi = 0
    QString countName; // "Задано " line with the row count (several rows)
    // An entry before the section lines (after the count line with several rows); none when the
    // name is empty.
    QString headingKind, headingName;
    // Names of the material line and of the coefficient line of section n out of `rows`.
    std::function<QString(int n)> materialName;
    std::function<QString(int n, int rows)> coefficientName;
    // Whether a single row with a negative Fi is refused as the rows of a longer grid are (naming
    // the section) rather than with `noSection`.
    bool negativeSingleAsRow = false;
};

// Checks the rows in order; on success `sections` holds them and the reader has the echo lines.
// On failure the reader holds the messages (the grid to focus) and `sections` is unchanged.
bool CheckSections(const std::vector<SectionRow> &rows, const SectionCheckTexts &texts, StepReader &reader,
                   std::vector<SectionRecord> &sections);

} // namespace zarnik
