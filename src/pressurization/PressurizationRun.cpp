#include "pressurization/PressurizationRun.h"

#include "common/CalcExport.h"
#include "common/NumberedReport.h"

namespace zarnik {

PressurizationRunOutcome RunPressurization(const PressurizationInput &in)
{
    PressurizationRunOutcome outcome;
    PressurizationAccepted accepted;
    InputEcho echo;
    // The scheme is known after step 2; the steps before it are the same for every scheme.
    for (int step = 1; step <= SchemeStepCount(step <= 2 ? 1 : accepted.scheme); ++step) {
        if (const std::optional<InputFailure> failure = AcceptPressurizationStep(step, in, accepted, echo)) {
            outcome.failure = *failure;
            outcome.failedStep = step;
            return outcome;
        }
    }
    const Validated<PressurizationResult> result = CalculatePressurization(accepted);
    if (!result.ok()) {
        outcome.failure = result.failure;
        outcome.failedStep = 6;
        return outcome;
    }
    outcome.status = CalcStatus::Done;
    outcome.result = *result.accepted;
    outcome.exportLines = TextExportLines(echo.lines(), outcome.result.report);
    return outcome;
}

QString DutyCell(double x)
{
    return ReportNumber(x);
}

QStringList DutyLines(const std::vector<FanDuty> &fans)
{
    QStringList lines;
    for (size_t i = 0; i < fans.size(); ++i)
        lines << QString::number(i + 1) + QLatin1Char('\t') + DutyCell(fans[i].flow) + QLatin1Char('\t') +
                     DutyCell(fans[i].pressure);
    return lines;
}

} // namespace zarnik
