// zarnik-cli schedule: one fan per system of a duty schedule, with the data sheets and a summary.
#include "cli/Command.h"
#include "common/Calculation.h"
#include "platform/DataFolder.h"
#include "platform/DecimalSeparator.h"
#include "schedule/ScheduleSummary.h"
#include "schedule/ui/ScheduleDocuments.h"
#include "selection/ChooserRows.h"

#include <QCommandLineParser>

namespace zarnik {

namespace {

// QCommandLineParser reads a single table file, --out and an optional catalogue. The output folder
// is checked before the table is read, so a bad folder fails with 4 before any selection runs.
// Each row is selected with progress on standard error. The sheets and the summary are written to
// the folder, and the summary is also printed to standard output.
int runSchedule(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Пакетный подбор вентиляторов по таблице систем."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Папка листов и сводки."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption catalogue(QStringLiteral("catalogue"),
                                       QStringLiteral("Файл каталога вентиляторов."), QStringLiteral("FILE"));
    parser.addOptions({outOption, catalogue});
    parser.addPositionalArgument(QStringLiteral("FILE.csv"), QStringLiteral("Таблица систем."));
    // Here the parser's own error text is printed, without the option-name rewriting of
    // ParseCommandArguments.
    if (!parser.parse(QStringList{QStringLiteral("zarnik-cli schedule")} + args))
        return CliFail(err, {parser.errorText()}, ExitCode(CalcStatus::Refused));
    if (parser.isSet(QStringLiteral("help"))) {
        // A fixed usage text is printed instead of the parser's generated help.
        out << "Usage: zarnik-cli schedule FILE.csv --out DIR [--catalogue FILE]\n"
               "Пакетный подбор вентиляторов по таблице систем: листы <tag>.pdf, summary.csv, summary.pdf.\n";
        out.flush();
        return ExitCode(CalcStatus::Done);
    }
    // Exactly one table file and the --out option are required. A second positional is refused
    // here rather than ignored.
    if (parser.positionalArguments().size() != 1 || !parser.isSet(outOption))
        return CliFail(err, {QStringLiteral("Нужны таблица систем FILE.csv и параметр --out DIR")},
                       ExitCode(CalcStatus::Refused));
    if (parser.isSet(catalogue))
        DataFolder::setCataloguePath(parser.value(catalogue));

    const QString outFolder = parser.value(outOption);
    // "--out=" passes the isSet check above with an empty value, which this check catches.
    if (outFolder.isEmpty())
        return CliFail(err, {QStringLiteral("Не задана папка --out для листов и сводки.")},
                       ExitCode(CalcStatus::Refused));
    if (const QString problem = ScheduleFolderProblem(outFolder); !problem.isEmpty())
        return CliFail(err, {problem}, ExitCode(CalcStatus::Failure));

    const QString path = parser.positionalArguments().first();
    const ScheduleFileRead read = ReadScheduleFile(path);
    // A table that cannot be opened exits with 4. A table that opens but does not parse exits with
    // 2, its error prefixed with the path.
    if (!read.opened)
        return CliFail(err, {read.openError}, ExitCode(CalcStatus::Failure));
    const ScheduleParse &parse = read.parse;
    if (!parse.ok)
        return CliFail(err, {path + QStringLiteral(": ") + parse.error}, ExitCode(CalcStatus::Refused));

    ScheduleCatalogue cat;
    QString error;
    if (!LoadScheduleCatalogue(parse.schedule, &cat, &error))
        return CliFail(err, {error}, ExitCode(CalcStatus::Failure));

    // The row count is captured once so each progress line can show "done/total".
    const int total = int(parse.schedule.rows.size());
    ScheduleRunOptions options;
    options.progress = [&](int done, const ScheduleResult &r) {
        err << QStringLiteral("Подбор %1/%2: %3")
                   .arg(done)
                   .arg(total)
                   .arg(EscapedCell(r.row[ScheduleColumn::Tag]))
            << '\n';
        err.flush();
    };
    const std::vector<ScheduleResult> results = RunSchedule(parse.schedule, cat, options);

    // Documents are written only after every row has been selected. The callback reports how many
    // sheets have been written so far.
    const ScheduleDocumentsOutcome docs = WriteScheduleDocuments(results, outFolder, [&](int written) {
        err << QStringLiteral("Листы %1").arg(written) << '\n';
        err.flush();
    });

    // The summary on standard output too, as the window lists it.
    // A tag with a tab or line break is escaped as the selection output does: one system, one line.
    out << TabLine(SummaryCaptions()) << '\n';
    // The summary is printed before document failures are checked, so standard output holds it
    // even when writing fails. A row without a chosen fan clears `allChosen`.
    bool allChosen = true;
    for (const ScheduleResult &r : results) {
        allChosen = allChosen && r.chosen();
        out << TabLine(SummaryCells(r, DecimalSeparator::get(), true)) << '\n';
    }
    out.flush();
    // Document failures take precedence and exit with 4. Otherwise the code is 1 when any system
    // got no fan, and 0 when all did.
    if (!docs.failures.isEmpty())
        return CliFail(err, docs.failures, ExitCode(CalcStatus::Failure));
    return allChosen ? ExitCode(CalcStatus::Done) : ExitCode(CalcStatus::NothingFound);
}

} // namespace

CliCommand ScheduleCommand()
{
    // The PDF sheets need the widget stack, so every run asks for it.
    return {QStringLiteral("schedule"), QStringLiteral("пакетный подбор вентиляторов по таблице систем"),
            QStringLiteral("FILE.csv --out DIR [--catalogue FILE]"), [](const QStringList &) { return true; },
            runSchedule};
}

} // namespace zarnik
