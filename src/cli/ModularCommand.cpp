// zarnik-cli modular: a modular supply unit project loaded as its window loads it (the run with
// heat exchangers and the stored candidate column applied), printed as text blocks.
#include "cli/Command.h"
#include "cli/ModularFanBlocks.h"
#include "common/Calculation.h"
#include "modular/ModularCatalogue.h"
#include "modular/ModularProjectFile.h"
#include "modular/ModularReport.h"
#include "platform/DataFolder.h"

namespace zarnik {

namespace {

// Hand-parses the arguments, loads the .pritochprj project and the modular catalogue, and builds a
// unit as a fresh window would. The project is applied to that unit, warnings go to standard
// error, and the report lines go to standard output. With --fan, the unit's composition is then
// handed to the fan selection, and its blocks follow a blank line.
int runModular(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (AsksForHelp(args)) {
        out << "Usage: zarnik-cli modular [--catalogue FILE] --kind K FILE.pritochprj [--fan [NAME]]\n"
               "Подбор агрегата вентиляционного сборного по файлу проекта; K - вид приточной системы:\n"
               "0 без изменения температуры воздуха, 1 с нагревателем и охладителем, 2 с нагревателем,\n"
               "3 с охладителем. С --fan: подбор вентилятора агрегата и состав (Elements.db).\n";
        out.flush();
        return ExitCode(CalcStatus::Done);
    }
    int kind = -1;
    QString file;
    bool withFan = false;
    QString fanName;
    // Any unrecognised argument sets `kind` to -2. So do a second positional and "--kind" or
    // "--catalogue" without a following value. The range check then refuses the run with the
    // single generic message.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--fan")) {
            withFan = true;
            // The name is optional: what follows is a name unless it is an option or the project.
            if (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--")) &&
                !args[i + 1].endsWith(QLatin1String(".pritochprj"), Qt::CaseInsensitive))
                fanName = args[++i];
        } else if (args[i].startsWith(QLatin1String("--fan="))) {
            withFan = true;
            // mid(6) skips "--fan=". An empty name left here means the first fan, the same as a
            // bare --fan.
            fanName = args[i].mid(6);
        } else if (args[i] == QLatin1String("--catalogue") && i + 1 < args.size()) {
            // The catalogue path takes effect as soon as it is read, before the remaining
            // arguments are checked.
            DataFolder::setCataloguePath(args[++i]);
        } else if (args[i] == QLatin1String("--kind") && i + 1 < args.size()) {
            bool ok = false;
            // A non-number becomes -1. The check below accepts only 0 up to kSystemKinds - 1.
            kind = args[++i].toInt(&ok);
            if (!ok)
                kind = -1;
        } else if (file.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
            file = args[i];
        } else {
            kind = -2;
        }
    }
    if (kind < 0 || kind >= kSystemKinds || file.isEmpty())
        return CliFail(
            err, {QStringLiteral("Нужны параметры: --kind K (0, 1, 2 или 3) и файл проекта *.pritochprj")},
            ExitCode(CalcStatus::Refused));
    const ModularProjectLoad load = LoadModularProject(file);
    if (load.status != CalcStatus::Done)
        return CliFail(err, load.messages, ExitCode(CalcStatus::Failure));
    ModularCatalogueLoad catalogue = LoadModularCatalogue();
    if (!catalogue.catalogue)
        return CliFail(err, {catalogue.error}, ExitCode(CalcStatus::Failure));

    // A new window: every heater type checked, the duct list for the default flow.
    ModularUnit unit(std::move(*catalogue.catalogue), kind);
    ModularInput in;
    // One flag per heater type listed in the catalogue, all set, as in a new window.
    in.waterChecked.assign(size_t(unit.catalogue().waterTypes().size()), true);
    in.electricChecked.assign(size_t(unit.catalogue().electricTypes().size()), true);
    // Kinds 1 and 3 are the two the help lists with a cooler. Only they get vmax "3".
    if (kind == 1 || kind == 3)
        in.vmax = QStringLiteral("3");
    // The duct list is built from the input's default flow before the project is applied, which
    // mirrors a freshly opened window.
    unit.refreshDucts(in.flow, in.vmaxDucts);
    const ModularRunOutcome run = ApplyModularProject(load.input, in, unit);
    if (run.status != CalcStatus::Done)
        return CliFail(err, run.failure.messages, ExitCode(CalcStatus::Refused));
    // Warnings are printed but do not change the exit code.
    for (const QString &warning : unit.takeWarnings())
        err << warning << '\n';
    err.flush();
    for (const QString &line : ModularReportLines(unit))
        out << line << '\n';
    out.flush();
    // Without --fan the run ends after the unit's own blocks.
    if (!withFan)
        return ExitCode(CalcStatus::Done);
    // "Подбор вентилятора>>" of the window: the unit hands its composition to the fan selection.
    const Validated<ModularHandOver> handOver = unit.handOver(in);
    if (!handOver.ok())
        return CliFail(err, handOver.failure.messages, ExitCode(CalcStatus::Refused));
    out << '\n';
    return PrintModularFanBlocks(handOver.accepted->composition(), fanName, out, err);
}

} // namespace

CliCommand ModularCommand()
{
    return {QStringLiteral("modular"),
            QStringLiteral("подбор агрегата вентиляционного сборного по файлу проекта"),
            QStringLiteral("[--catalogue FILE] --kind K FILE.pritochprj [--fan [NAME]]"),
            [](const QStringList &) { return false; }, runModular};
}

} // namespace zarnik
