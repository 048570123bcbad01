#pragma once
// The whole pressurization run without a window: the steps of the scheme accepted in order as a
// new window would accept them, then the calculation; what the command line prints.
#include "common/Calculation.h"
#include "pressurization/PressurizationFormulas.h"
#include "pressurization/PressurizationInput.h"

namespace zarnik {

struct PressurizationRunOutcome
{
    CalcStatus status = CalcStatus::Refused; // Done or Refused
    QStringList exportLines;                 // the text export when done
    InputFailure failure;                    // the refusing step's messages
    int failedStep = 0;                      // 1..5; 6 for the calculation; 0 when done
    PressurizationResult result;
};

PressurizationRunOutcome RunPressurization(const PressurizationInput &in);

// A fan duty grid cell: the number in the report's two-decimal form.
QString DutyCell(double x);
// The fan duty grid as the command line prints it: "N<TAB>flow<TAB>pressure" per fan.
QStringList DutyLines(const std::vector<FanDuty> &fans);

} // namespace zarnik
