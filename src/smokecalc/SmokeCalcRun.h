#pragma once
// The whole smoke-exhaust run without a window: the five steps accepted in order as a new window
// would accept them, then the calculation; what the command line prints.
#include "common/WizardRun.h"
#include "smokecalc/SmokeCalcFormulas.h"
#include "smokecalc/SmokeCalcInput.h"

namespace zarnik {

using SmokeCalcRunOutcome = WizardRunOutcome<SmokeCalcResult>;

SmokeCalcRunOutcome RunSmokeCalc(const SmokeCalcInput &in);

} // namespace zarnik
