#pragma once
// The whole pressurization run without a window: the steps of the scheme accepted in order as a
// new window would accept them, then the calculation; what the command line prints.
#include "common/WizardRun.h"
#include "pressurization/PressurizationFormulas.h"
#include "pressurization/PressurizationInput.h"

namespace zarnik {

using PressurizationRunOutcome = WizardRunOutcome<PressurizationResult>;

PressurizationRunOutcome RunPressurization(const PressurizationInput &in);

// A fan duty grid cell: the number in the report's two-decimal form.
QString DutyCell(double x);
// The fan duty grid as the command line prints it: "N<TAB>flow<TAB>pressure" per fan.
QStringList DutyLines(const std::vector<FanDuty> &fans);

} // namespace zarnik
