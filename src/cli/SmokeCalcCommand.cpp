// zarnik-cli smokecalc: the smoke-exhaust calculation of a project file, as its window runs it.
#include "cli/Command.h"
#include "common/Calculation.h"
#include "smokecalc/SmokeCalcRun.h"
#include "smokecalc/SmokeProjectFile.h"

namespace zarnik {

namespace {

// The lambda receives the project file. A file that cannot be loaded gives exit code 4, and a
// calculation the input refuses gives 2. On success the export lines go to the output one per
// line.
int runSmokeCalc(const QStringList &args, QTextStream &out, QTextStream &err)
{
    return RunOnOneProjectFile(
        args, out, err, QStringLiteral("smkprj"),
        "Usage: zarnik-cli smokecalc FILE.smkprj\n"
        "Расчет системы дымоудаления по файлу проекта: исходные данные и расчетные величины.\n",
        [&out, &err](const QString &file) {
            const SmokeProjectLoad load = LoadSmokeProject(file);
            if (load.status != CalcStatus::Done)
                return CliFail(err, load.messages, ExitCode(CalcStatus::Failure));
            const SmokeCalcRunOutcome run = RunSmokeCalc(load.input);
            // The refusal's messages are the calculation's own, written to the error stream one
            // after another.
            if (run.status != CalcStatus::Done)
                return CliFail(err, run.failure.messages, ExitCode(CalcStatus::Refused));
            for (const QString &line : run.exportLines)
                out << line << '\n';
            out.flush();
            return ExitCode(CalcStatus::Done);
        });
}

} // namespace

CliCommand SmokeCalcCommand()
{
    // Never needs widgets: this command writes no print form, so a plain core application runs it.
    return {QStringLiteral("smokecalc"), QStringLiteral("расчет системы дымоудаления по файлу проекта"),
            QStringLiteral("FILE.smkprj"), [](const QStringList &) { return false; }, runSmokeCalc};
}

} // namespace zarnik
