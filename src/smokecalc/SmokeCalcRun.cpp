#include "smokecalc/SmokeCalcRun.h"

#include "smokecalc/SmokeProjectFile.h"

namespace zarnik {

SmokeCalcRunOutcome RunSmokeCalc(const SmokeCalcInput &in)
{
    SmokeCalcRunOutcome outcome;
    SmokeCalcAccepted accepted;
    InputEcho echo;
    for (int step = 1; step <= 5; ++step) {
        if (const std::optional<InputFailure> failure = AcceptSmokeStep(step, in, accepted, echo)) {
            outcome.failure = *failure;
            outcome.failedStep = step;
            return outcome;
        }
    }
    const Validated<SmokeCalcResult> result = CalculateSmokeExhaust(accepted);
    if (!result.ok()) {
        outcome.failure = result.failure;
        outcome.failedStep = 6;
        return outcome;
    }
    outcome.status = CalcStatus::Done;
    outcome.result = *result.accepted;
    outcome.exportLines = SmokeTextExport(echo.lines(), outcome.result.report);
    return outcome;
}

} // namespace zarnik
