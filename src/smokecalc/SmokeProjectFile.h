#pragma once
// The smoke-exhaust project file (.smkprj): one record of 2820 bytes holding the field texts as
// typed, the choices and the section grid, and no computed result. Also the text export.
#include "common/Calculation.h"
#include "common/RecordCodec.h"
#include "common/SectionGridFile.h"
#include "smokecalc/SmokeCalcInput.h"

#include <QString>
#include <QStringList>

namespace zarnik {

constexpr int kSmokeProjectSize = 2820;

const RecordLayout &SmokeProjectLayout();

// The record's values for the window's inputs, and back. Reading refuses a record whose item
// indexes are not items of their lists (a foreign or damaged file).
RecordValues SmokeProjectValues(const SmokeCalcInput &in);
std::optional<SmokeCalcInput> SmokeInputFromValues(const RecordValues &values);

// Saves through a temporary file, so a failed save leaves the old project whole.
bool SaveSmokeProject(const QString &path, const SmokeCalcInput &in, QString *error);

using SmokeProjectLoad = ProjectLoad<SmokeCalcInput>;
SmokeProjectLoad LoadSmokeProject(const QString &path);

// The text export: the input echo, two empty lines, the report.
QStringList SmokeTextExport(const QStringList &echo, const QStringList &report);

} // namespace zarnik
