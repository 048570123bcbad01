/*
 * Runs the five wizard steps and then the calculation without a window; the step count given is
 * always 5, whatever was accepted.
 */
#include "smokecalc/SmokeCalcRun.h"

namespace zarnik {

SmokeCalcRunOutcome RunSmokeCalc(const SmokeCalcInput &in)
{
    return RunWizardSteps<SmokeCalcResult, SmokeCalcAccepted>(
        in, [](const SmokeCalcAccepted &, int) { return 5; }, AcceptSmokeStep, CalculateSmokeExhaust);
}

} // namespace zarnik
