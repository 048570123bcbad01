// zarnik-cli pressurization: the pressurization calculation of a project file, as its window runs it.
#include "cli/Command.h"
#include "common/Calculation.h"
#include "pressurization/PressurizationProjectFile.h"
#include "pressurization/PressurizationRun.h"

namespace zarnik {

namespace {

// Argument checks and help come from RunOnOneProjectFile. The lambda loads the .podporprj file (a
// failure exits with 4) and runs the calculation (a refusal exits with 2). It prints the export
// lines, a blank line, then one duty line per fan.
int runPressurization(const QStringList &args, QTextStream &out, QTextStream &err)
{
    return RunOnOneProjectFile(
        args, out, err, QStringLiteral("podporprj"),
        "Usage: zarnik-cli pressurization FILE.podporprj\n"
        "Расчет системы противодымной защиты по файлу проекта: исходные данные, расчетные величины и\n"
        "расход и давление каждого вентилятора (N<TAB>расход<TAB>давление).\n",
        [&out, &err](const QString &file) {
            const PressurizationProjectLoad load = LoadPressurizationProject(file);
            if (load.status != CalcStatus::Done)
                return CliFail(err, load.messages, ExitCode(CalcStatus::Failure));
            const PressurizationRunOutcome run = RunPressurization(load.input);
            if (run.status != CalcStatus::Done)
                return CliFail(err, run.failure.messages, ExitCode(CalcStatus::Refused));
            for (const QString &line : run.exportLines)
                out << line << '\n';
            // The blank line separates the input and computed values from the per-fan flow and
            // pressure lines, so a reader can split the output there.
            out << '\n';
            for (const QString &line : DutyLines(run.result.fans))
                out << line << '\n';
            out.flush();
            return ExitCode(CalcStatus::Done);
        });
}

} // namespace

CliCommand PressurizationCommand()
{
    return {QStringLiteral("pressurization"),
            QStringLiteral("расчет системы противодымной защиты (подпора воздуха) по файлу проекта"),
            QStringLiteral("FILE.podporprj"), [](const QStringList &) { return false; }, runPressurization};
}

} // namespace zarnik
