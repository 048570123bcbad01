// zarnik-cli torn: the TORN air heating unit calculation of a project file, as its window runs it.
#include "cli/Command.h"
#include "common/Calculation.h"
#include "heaters/TornCalc.h"
#include "heaters/TornProjectFile.h"

namespace zarnik {

namespace {

// The lambda receives the project file. A load failure gives exit code 4 and a refused input gives
// 2. An accepted result prints its grid one row per line, cells joined by tabs.
int runTorn(const QStringList &args, QTextStream &out, QTextStream &err)
{
    return RunOnOneProjectFile(
        args, out, err, QStringLiteral("tornprj"),
        "Usage: zarnik-cli torn FILE.tornprj\n"
        "Расчет воздушных тепловых агрегатов ТОРН по файлу проекта: 25 строк таблицы результатов, "
        "ячейки через табуляцию.\n",
        [&out, &err](const QString &file) {
            const TornProjectLoad load = LoadTornProject(file);
            if (load.status != CalcStatus::Done)
                return CliFail(err, load.messages, ExitCode(CalcStatus::Failure));
            const Validated<TornResult> run = RunTorn(load.input);
            // Only an accepted result has a grid, so the refusal must be handled before accepted
            // is used.
            if (!run.ok())
                return CliFail(err, run.failure.messages, ExitCode(CalcStatus::Refused));
            // Cells are written as they are, without the escaping the series command applies.
            for (const QStringList &row : run.accepted->grid)
                out << row.join(QLatin1Char('\t')) << '\n';
            out.flush();
            return ExitCode(CalcStatus::Done);
        });
}

} // namespace

CliCommand TornCommand()
{
    // Never needs widgets: this command writes no print form.
    return {QStringLiteral("torn"),
            QStringLiteral("расчет воздушных тепловых агрегатов ТОРН по файлу проекта"),
            QStringLiteral("FILE.tornprj"), [](const QStringList &) { return false; }, runTorn};
}

} // namespace zarnik
