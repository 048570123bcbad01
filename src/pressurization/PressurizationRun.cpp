#include "pressurization/PressurizationRun.h"

#include "common/NumberedReport.h"

namespace zarnik {

PressurizationRunOutcome RunPressurization(const PressurizationInput &in)
{
    return RunWizardSteps<PressurizationResult, PressurizationAccepted>(
        in,
        // The scheme is known after step 2; the steps before it are the same for every scheme.
        [](const PressurizationAccepted &accepted, int step) {
            return SchemeStepCount(step <= 2 ? 1 : accepted.scheme);
        },
        AcceptPressurizationStep, CalculatePressurization);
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
