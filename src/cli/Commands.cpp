/*
 * Shared plumbing of the zarnik-cli subcommands: the command registry, failure printing,
 * recognition of help and report requests, the report path guard, and two argument front ends. The
 * registry is built once from each command's factory function. RunOnOneProjectFile serves the
 * calculators that take a single project file. ParseCommandArguments wraps QCommandLineParser for
 * the commands that declare options: it returns an exit code when the command must stop, and
 * nothing when the command should go on with the parsed values. Each refusal on these paths goes
 * through CliFail, which flushes standard error before the code comes back.
 */
#include "cli/Command.h"

#include "common/Calculation.h"
#include "platform/DataFolder.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>

namespace zarnik {

// The list is a function-local static, so it is built on the first call and each factory runs only
// once. Reordering the entries reorders the help.
const QList<CliCommand> &CliCommands()
{
    // One command a line, in the order the help lists them.
    static const QList<CliCommand> commands = {
        SelectCommand(),         //
        SmokeSelectCommand(),    //
        SeriesCommand(),         //
        ModularCommand(),        //
        CurtainCommand(),        //
        TornCommand(),           //
        SmokeCalcCommand(),      //
        PressurizationCommand(), //
        ScheduleCommand(),       //
    };
    return commands;
}

// Each message goes on its own line. The flush makes the text reach the stream before the caller
// returns the code. An empty list writes nothing and still returns `code`.
int CliFail(QTextStream &err, const QStringList &messages, int code)
{
    for (const QString &m : messages)
        err << m << '\n';
    err.flush();
    return code;
}

// Every argument is scanned, so the option counts wherever it stands. "--reportx" does not count:
// it is neither the bare option nor the "=" form.
bool AsksForReport(const QStringList &args)
{
    for (const QString &a : args) {
        if (a == QLatin1String("--report") || a.startsWith(QLatin1String("--report=")))
            return true;
    }
    return false;
}

// The empty name is checked first, so DataFolder::holds only ever sees a non-empty path.
QString ReportTargetProblem(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("Не задано имя файла отчета (--report).");
    if (DataFolder::holds(path))
        return QStringLiteral("Файл %1 лежит в папке данных программы: отчет туда не записывается.")
            .arg(QDir::toNativeSeparators(path));
    return QString();
}

// Only a lone argument counts: "--help FILE" is not a help request and falls through to the
// command's own checks.
bool AsksForHelp(const QStringList &args)
{
    return args.size() == 1 &&
           (args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h"));
}

int RunOnOneProjectFile(const QStringList &args, QTextStream &out, QTextStream &err, const QString &extension,
                        const char *help, const std::function<int(const QString &file)> &run)
{
    if (AsksForHelp(args)) {
        out << help;
        out.flush();
        return ExitCode(CalcStatus::Done);
    }
    // No arguments, or two or more, are refused with the Refused code. `run` sees exactly one
    // argument, and its return value is the exit code.
    if (args.size() != 1)
        return CliFail(err, {QStringLiteral("Нужен один параметр: файл проекта *.") + extension},
                       ExitCode(CalcStatus::Refused));
    return run(args.first());
}

std::optional<int> ParseCommandArguments(QCommandLineParser &parser, const QString &command,
                                         const QStringList &args, QTextStream &out, QTextStream &err)
{
    // QCommandLineParser treats the first element as the program name, so "zarnik-cli <command>"
    // is put in front of the user's arguments.
    if (!parser.parse(QStringList{QStringLiteral("zarnik-cli ") + command} + args)) {
        // Name the option as typed, the way the rest of the messages quote the user's input.
        const QRegularExpressionMatch quoted =
            QRegularExpression(QStringLiteral("'([^']+)'")).match(parser.errorText());
        // The first single-quoted part of the parser's error text is taken as the option name.
        // Without quotes, the whole error text is used instead.
        QString option = quoted.hasMatch() ? quoted.captured(1) : parser.errorText();
        // A captured name without a leading dash gets one back. A single letter gets "-" and a
        // longer name gets "--", so "flw" becomes "--flw".
        if (!option.startsWith(QLatin1Char('-')))
            option.prepend(option.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"));
        return CliFail(err, {QStringLiteral("Неизвестный или неполный параметр: ") + option},
                       ExitCode(CalcStatus::Refused));
    }
    // The help text is replaced only at its start: "Usage: " and the first word after it become
    // "Usage: zarnik-cli <command>", and the rest of the synopsis stays as it was.
    if (parser.isSet(QStringLiteral("help"))) {
        QString help = parser.helpText();
        // The parser names the executable only; the command belongs after it.
        help.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                     QStringLiteral("Usage: zarnik-cli ") + command);
        out << help;
        out.flush();
        return ExitCode(CalcStatus::Done);
    }
    // Parsing succeeded and no help was asked for, so the caller reads its values from `parser`.
    return std::nullopt;
}

} // namespace zarnik
