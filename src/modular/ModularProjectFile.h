#pragma once
// The modular unit project file (.pritochprj): one record of 3036 bytes with the field texts as
// typed, the checked positions of the heater type and component lists, and the applied candidate
// column. Loading re-runs the selection and re-applies the column, so a project never stores a
// computed result.
#include "common/Calculation.h"
#include "common/RecordCodec.h"
#include "modular/ModularInput.h"
#include "modular/ModularUnit.h"

#include <array>

namespace zarnik {

constexpr int kModularProjectSize = 3036;

const RecordLayout &ModularProjectLayout();

struct ModularProject
{
    QString projectName;
    // Input_Gv, Input_Psvob, Input_tv1, Input_tv2, Input_Vmax, Input_tj1, Input_tj2, Input_Gv_oxl,
    // Input_tv1_oxl, Input_tv2_oxl, Input_VL as typed
    ModularInput texts;
    QString waterPositions, electricPositions;
    int column = 0; // the applied candidate column, 0 when the project holds no run
    std::array<QString, kComponentKinds> componentPositions;
};

// The project of a window: its inputs and what its unit has chosen.
ModularProject ProjectOf(const ModularInput &in, const ModularUnit &unit);

RecordValues ModularProjectValues(const ModularProject &project);
ModularProject ModularProjectFromValues(const RecordValues &values);

bool SaveModularProject(const QString &path, const ModularProject &project, QString *error);

using ModularProjectLoad = ProjectLoad<ModularProject>;
ModularProjectLoad LoadModularProject(const QString &path);

// Puts a loaded project into a window's inputs and unit as loading does: the texts and the heater
// type checks (exactly the stored ones), the duct list for the stored flow, and, when the project
// holds a run, the run with heat exchangers, the stored column applied and the stored component
// checks. Returns the run's failure when the re-run is refused (the texts stay loaded).
ModularRunOutcome ApplyModularProject(const ModularProject &project, ModularInput &in, ModularUnit &unit);

} // namespace zarnik
