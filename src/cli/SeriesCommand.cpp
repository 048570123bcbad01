// zarnik-cli series: the series browser's grid and chart labels of one catalogue name, and its
// series report.
#include "browser/SeriesBrowser.h"
#include "browser/SeriesTable.h"
#include "browser/ui/SeriesReportForm.h"
#include "catalogue/CatalogueDb.h"
#include "cli/Command.h"
#include "common/Calculation.h"
#include "common/NumberFormat.h"
#include "platform/DataFolder.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace zarnik {

namespace {

// Exit codes of this command: refused for wrong arguments; failure for a bad report target, a
// catalogue that cannot be opened or read, or a table or PDF that cannot be written.
constexpr int kRefused = ExitCode(CalcStatus::Refused);
constexpr int kFailure = ExitCode(CalcStatus::Failure);

// A catalogue text may hold a tab or a line break; written as they are they would break the
// tab-separated lines.
QString escaped(QString text)
{
    // The backslash has to be doubled first: done last, it would also double the backslashes just
    // added for tabs and line breaks. Doing it first keeps a typed backslash-t ("\\t" after
    // escaping) apart from an escaped tab ("\t").
    return text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"));
}

// Writes one tab-separated header line, one line per fan of the listing, then one label line per
// fan. It writes the PDF report last, and only when --report is given.
int runSeries(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const QCommandLineOption catalogue{QStringLiteral("catalogue"),
                                       QStringLiteral("Файл каталога вентиляторов."), QStringLiteral("FILE")};
    const QCommandLineOption smokeOption{QStringLiteral("smoke"),
                                         QStringLiteral("Каталог вентиляторов дымоудаления.")};
    const QCommandLineOption report{QStringLiteral("report"), QStringLiteral("Записать отчет PDF по серии."),
                                    QStringLiteral("FILE.pdf")};
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Групповые характеристики вентиляторов по сериям."));
    parser.addHelpOption();
    parser.addOptions({catalogue, smokeOption, report});
    parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("Наименование по каталогу."));
    // A value here means the parser has already settled the run and its exit code, so nothing
    // below runs.
    if (const std::optional<int> done =
            ParseCommandArguments(parser, QStringLiteral("series"), args, out, err))
        return *done;
    const QStringList positional = parser.positionalArguments();
    // Exactly one name, and not blank: no name, two names or "  " are refused.
    if (positional.size() != 1 || positional.first().trimmed().isEmpty())
        return CliFail(err, {QStringLiteral("Нужно одно наименование по каталогу (NAME)")}, kRefused);
    // Set before the catalogue is opened below, so the given file is the one read.
    if (parser.isSet(catalogue))
        DataFolder::setCataloguePath(parser.value(catalogue));
    // The report target is checked before anything is read or written, so a bad path fails with no
    // table on the output.
    if (parser.isSet(report)) {
        if (const QString problem = ReportTargetProblem(parser.value(report)); !problem.isEmpty())
            return CliFail(err, {problem}, kFailure);
    }
    const FanFamily family = parser.isSet(smokeOption) ? FanFamily::Smoke : FanFamily::General;

    QString error;
    // An invalid database skips the read and leaves rows empty. Either step reports through error,
    // which is checked once after both.
    const QSqlDatabase db = OpenCatalogue(&error);
    std::vector<FanRecord> rows;
    if (db.isValid())
        rows = ReadCatalogue(db, family, &error);
    if (!error.isEmpty())
        return CliFail(err, {error}, kFailure);
    const QString name = positional.first().trimmed();
    // Only a name the catalogue holds is shown. Any other ends with exit code NothingFound (1),
    // and the message names the family's table.
    if (!ListCatalogueNames(rows).contains(name))
        return CliFail(err,
                       {QStringLiteral("Наименование \"%1\" отсутствует в каталоге вентиляторов (таблица %2)")
                            .arg(name, CatalogueTableName(family))},
                       ExitCode(CalcStatus::NothingFound));

    const SeriesListing listing = MakeSeriesListing(family, rows, name);
    // The browser rebuilds the working table on every name it shows; so does the command.
    if (!WriteSeriesTable(listing, &error))
        return CliFail(err, {error}, kFailure);

    const BrowserProfile &profile = BrowserProfileOf(family);
    QStringList header;
    // Column 0 is skipped here and in the fan cells below, so header and rows line up. The power
    // column takes its lower caption from the listing. simplified() drops the joining blank when
    // one caption is empty.
    for (int c = 1; c < profile.columns.size(); ++c) {
        const QString bottom = c == profile.powerColumn ? listing.powerHeading : profile.columns[c].bottom;
        header << (profile.columns[c].top + QLatin1Char(' ') + bottom).simplified();
    }
    out << header.join(QLatin1Char('\t')) << '\n';
    for (const SeriesFan &fan : listing.fans) {
        QStringList cells;
        // Starts at 1 like the header; each cell is escaped so a tab or line break in catalogue
        // text cannot split the line.
        for (int c = 1; c < fan.cells.size(); ++c)
            cells << escaped(fan.cells[c]);
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
    // Label lines are numbered from 1 in listing order, with x and y in general format with 15
    // significant digits. A fan without a label still gets its line with both fields empty, e.g.
    // "label\t3\t\t".
    for (size_t k = 0; k < listing.fans.size(); ++k) {
        const std::optional<SeriesLabel> &label = listing.fans[k].label;
        out << "label\t" << (k + 1) << '\t' << (label ? FormatGeneral(label->at.x(), 15) : QString()) << '\t'
            << (label ? FormatGeneral(label->at.y(), 15) : QString()) << '\n';
    }
    // Flushed before the report, so the table is out even when the PDF then fails.
    out.flush();

    // A PDF failure gives exit code 4 although the table has already been written.
    if (parser.isSet(report)) {
        SeriesReportForm form(family);
        form.setData(MakeSeriesReportData(listing));
        if (!form.writePdf(parser.value(report), &error))
            return CliFail(err, {error}, kFailure);
    }
    return ExitCode(CalcStatus::Done);
}

} // namespace

// main matches the first argument against the name and calls AsksForReport with the remaining
// arguments to decide whether a widget application is needed. The PDF form of --report is a
// widget.
CliCommand SeriesCommand()
{
    return {
        QStringLiteral("series"), QStringLiteral("групповые характеристики вентиляторов одного наименования"),
        QStringLiteral("[--catalogue FILE] [--smoke] NAME [--report FILE.pdf]"), AsksForReport, runSeries};
}

} // namespace zarnik
