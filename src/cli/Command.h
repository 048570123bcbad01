#pragma once
// The subcommands of zarnik-cli. Each command parses its own arguments, calls the model and prints;
// all of them share the exit codes of CalcStatus (0 done, 1 nothing found, 2 refused input with the
// window's messages on standard error, 3 too many results, 4 file, catalogue or folder failure).
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace zarnik {

struct CliCommand
{
    QString name;
    QString summary; // one line for the program's help
    QString usage;   // the argument synopsis
    // Whether this run needs the widget stack (print forms); the others run on QCoreApplication.
    std::function<bool(const QStringList &args)> needsWidgets;
    std::function<int(const QStringList &args, QTextStream &out, QTextStream &err)> run;
};

// Every command, in the order the help lists them.
const QList<CliCommand> &CliCommands();

// Commands of the fan selection (select, smoke-select).
CliCommand SelectCommand();
CliCommand SmokeSelectCommand();
// series: the series browser's grid and labels of one catalogue name
CliCommand SeriesCommand();
// modular: a modular supply unit project
CliCommand ModularCommand();
// curtain: the air curtain calculation of a project file
CliCommand CurtainCommand();
// smokecalc: the smoke-exhaust calculation of a project file
CliCommand SmokeCalcCommand();
// pressurization: the pressurization calculation of a project file
CliCommand PressurizationCommand();
// torn: the TORN air heating units of a project file
CliCommand TornCommand();
// schedule: one fan per system of a duty schedule
CliCommand ScheduleCommand();

// Writes a failure's messages to standard error and returns the code.
int CliFail(QTextStream &err, const QStringList &messages, int code);

} // namespace zarnik
