#pragma once
// A step-by-step calculator run without a window, as the command line does it: the steps
// accepted in order as a new window would accept them, then the calculation.
#include "common/CalcExport.h"
#include "common/Calculation.h"
#include "common/InputEcho.h"

#include <QStringList>
#include <optional>

namespace zarnik {

// The failed step number given to a refusal by the calculation itself, after all the steps.
constexpr int kCalculationStep = 6;

template<class Result> struct WizardRunOutcome
{
    CalcStatus status = CalcStatus::Refused; // Done or Refused
    QStringList exportLines;                 // the text export when done
    InputFailure failure;                    // the refusing step's messages
    int failedStep = 0; // the refusing step, kCalculationStep for the calculation; 0 when done
    Result result;
};

// `lastStep(accepted, step)` is the number of steps as known when `step` is about to be accepted
// (a choice on an early step can decide how many follow); `acceptStep(step, input, accepted, echo)`
// gives the step's failure, if any; `calculate(accepted)` gives a Validated<Result> whose result
// holds the report lines under `report`.
template<class Result, class Accepted, class Input, class LastStep, class AcceptStep, class Calculate>
WizardRunOutcome<Result> RunWizardSteps(const Input &in, LastStep lastStep, AcceptStep acceptStep,
                                        Calculate calculate)
{
    WizardRunOutcome<Result> outcome;
    Accepted accepted;
    InputEcho echo;
    for (int step = 1; step <= lastStep(accepted, step); ++step) {
        if (const std::optional<InputFailure> failure = acceptStep(step, in, accepted, echo)) {
            outcome.failure = *failure;
            outcome.failedStep = step;
            return outcome;
        }
    }
    const Validated<Result> result = calculate(accepted);
    if (!result.ok()) {
        outcome.failure = result.failure;
        outcome.failedStep = kCalculationStep;
        return outcome;
    }
    outcome.status = CalcStatus::Done;
    outcome.result = *result.accepted;
    outcome.exportLines = TextExportLines(echo.lines(), outcome.result.report);
    return outcome;
}

} // namespace zarnik
