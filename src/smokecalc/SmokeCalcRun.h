#pragma once
// The whole smoke-exhaust run without a window: the five steps accepted in order as a new window
// would accept them, then the calculation; what the command line prints.
#include "common/Calculation.h"
#include "smokecalc/SmokeCalcFormulas.h"
#include "smokecalc/SmokeCalcInput.h"

namespace zarnik {

struct SmokeCalcRunOutcome
{
    CalcStatus status = CalcStatus::Refused; // Done or Refused
    QStringList exportLines;                 // the text export when done
    InputFailure failure;                    // the refusing step's messages
    int failedStep = 0;                      // 1..5; 6 for the calculation; 0 when done
    SmokeCalcResult result;
};

SmokeCalcRunOutcome RunSmokeCalc(const SmokeCalcInput &in);

} // namespace zarnik
