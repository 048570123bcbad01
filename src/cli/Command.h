#pragma once
// The subcommands of zarnik-cli. Each command parses its own arguments, calls the model and prints;
// all of them share the exit codes of CalcStatus (0 done, 1 nothing found, 2 refused input with the
// window's messages on standard error, 3 too many results, 4 file, catalogue or folder failure).
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

class QCommandLineParser;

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

// Whether the arguments ask for a PDF report (--report FILE or --report=FILE): the commands that
// print one need the widget stack only then.
bool AsksForReport(const QStringList &args);

// Why a report cannot be written to `path`, or empty: an empty name, or a path in the program's data
// folder (the catalogue lives there; a mistyped report name must not replace it).
QString ReportTargetProblem(const QString &path);

// Whether the arguments are a request for the command's help: "--help" or "-h" alone.
bool AsksForHelp(const QStringList &args);

// The calculators' commands that take one project file: a request for help prints `help`; anything
// but one argument is refused with "Нужен один параметр: файл проекта *.<extension>"; otherwise
// `run` gets the file.
int RunOnOneProjectFile(const QStringList &args, QTextStream &out, QTextStream &err, const QString &extension,
                        const char *help, const std::function<int(const QString &file)> &run);

// Parses the arguments of `command` ("series", "select") with a parser that has its options. An
// unknown or incomplete option is refused, named as typed; --help prints the parser's help naming
// the command. Either way the exit code comes back and the command ends; nothing when the command
// goes on.
std::optional<int> ParseCommandArguments(QCommandLineParser &parser, const QString &command,
                                         const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace zarnik
