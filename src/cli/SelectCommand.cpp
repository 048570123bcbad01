// zarnik-cli select / smoke-select: the selection run of the selection windows without windows.
#include "catalogue/FanFamily.h"
#include "cli/Command.h"
#include "common/Calculation.h"
#include "common/NumberFormat.h"
#include "fanviews/SheetReportInput.h"
#include "fanviews/ui/FanReportForm.h"
#include "platform/DataFolder.h"
#include "selection/ChooserRows.h"
#include "selection/FanHandoff.h"
#include "selection/SelectionOptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace zarnik {

namespace {

// Input refusals exit with 2. Catalogue, report path or PDF failures exit with 4.
constexpr int kRefused = ExitCode(CalcStatus::Refused);
constexpr int kFailure = ExitCode(CalcStatus::Failure);

// Empty parts are skipped and the rest are trimmed, so "450, 500" yields "450" and "500".
QStringList splitList(const QString &value)
{
    QStringList items;
    for (const QString &s : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
        items << s.trimmed();
    return items;
}

// A non-empty list of whole numbers separated by commas, each one of `allowed` when given.
bool integerList(const QString &value, const QList<int> &allowed = {})
{
    // Empty parts are kept on purpose here, so "450,,500" fails: its empty item does not convert
    // to a number.
    const QStringList items = value.split(QLatin1Char(','));
    // A value of only spaces is not a list.
    if (value.trimmed().isEmpty())
        return false;
    for (const QString &item : items) {
        bool ok = false;
        const int n = item.trimmed().toInt(&ok);
        // An empty `allowed` accepts any whole number. Otherwise each item must be in it, so "2,5"
        // fails against 2, 4, 6, 8.
        if (!ok || (!allowed.isEmpty() && !allowed.contains(n)))
            return false;
    }
    return true;
}

// Conversion failures are not checked here. Every caller first validates the same value with
// integerList.
QList<int> integers(const QString &value)
{
    QList<int> numbers;
    for (const QString &s : splitList(value))
        numbers << s.toInt();
    return numbers;
}

// One QCommandLineOption per flag. A single const instance both registers the options and is
// queried afterwards, so the names are defined in one place.
struct Options
{
    QCommandLineOption catalogue{QStringLiteral("catalogue"), QStringLiteral("Файл каталога вентиляторов."),
                                 QStringLiteral("FILE")};
    QCommandLineOption mode{QStringLiteral("mode"),
                            QStringLiteral("Окно подбора: general или pressurization."),
                            QStringLiteral("MODE")};
    QCommandLineOption flow{QStringLiteral("flow"), QStringLiteral("Требуемый расход, м3/час."),
                            QStringLiteral("Q")};
    QCommandLineOption pressure{QStringLiteral("pressure"), QStringLiteral("Требуемое давление, Па."),
                                QStringLiteral("P")};
    QCommandLineOption temperature{QStringLiteral("temperature"),
                                   QStringLiteral("Температура удаляемого дыма, град. Цельсия."),
                                   QStringLiteral("T")};
    QCommandLineOption tab{QStringLiteral("tab"), QStringLiteral("Вкладка серий: full или static."),
                           QStringLiteral("TAB")};
    QCommandLineOption band{QStringLiteral("band"), QStringLiteral("Диапазон поиска, % (0..30)."),
                            QStringLiteral("R")};
    QCommandLineOption series{QStringLiteral("series"), QStringLiteral("Серии вкладки: all или NAME,NAME..."),
                              QStringLiteral("LIST")};
    QCommandLineOption sizes{QStringLiteral("sizes"), QStringLiteral("Типоразмеры: all или A,A..."),
                             QStringLiteral("LIST")};
    QCommandLineOption poles{QStringLiteral("poles"), QStringLiteral("Полюсность: 2,4,6,8."),
                             QStringLiteral("LIST")};
    QCommandLineOption phases{QStringLiteral("phases"), QStringLiteral("Фазы: 1,3."), QStringLiteral("LIST")};
    QCommandLineOption fireClass{QStringLiteral("class"), QStringLiteral("Огнестойкость: 300, 400 или 600."),
                                 QStringLiteral("C")};
    QCommandLineOption report{QStringLiteral("report"),
                              QStringLiteral("Записать отчет PDF подобранного вентилятора."),
                              QStringLiteral("FILE.pdf")};
    QCommandLineOption fan{QStringLiteral("fan"), QStringLiteral("Вентилятор отчета (по умолчанию первый)."),
                           QStringLiteral("NAME")};

    // --mode and --phases exist only for select, and --temperature and --class only for
    // smoke-select. The parser therefore refuses the other command's options as unknown. The order
    // of the calls is the order of the help.
    void addTo(QCommandLineParser &parser, bool smoke) const
    {
        parser.addHelpOption();
        parser.addOption(catalogue);
        if (!smoke)
            parser.addOption(mode);
        parser.addOptions({flow, pressure});
        if (smoke)
            parser.addOption(temperature);
        parser.addOptions({tab, band, series, sizes, poles});
        if (smoke)
            parser.addOption(fireClass);
        else
            parser.addOption(phases);
        parser.addOptions({report, fan});
    }
};

// Steps run in a fixed order. Parsing comes first, then required options and the report path, then
// family and scalar options, then catalogue lists, then list options, validation, selection, the
// printed rows, and finally the optional PDF. Each failing step exits early with its own code, so
// later steps see only accepted input.
int runSelect(bool smoke, const QStringList &args, QTextStream &out, QTextStream &err)
{
    const Options o;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        smoke ? QStringLiteral("Подбор вентиляторов дымоудаления.")
              : QStringLiteral("Подбор вентиляторов общего назначения и подпора."));
    o.addTo(parser, smoke);
    if (const std::optional<int> done = ParseCommandArguments(
            parser, smoke ? QStringLiteral("smoke-select") : QStringLiteral("select"), args, out, err))
        return *done;
    // Stray positional arguments get the same message as unknown options.
    if (!parser.positionalArguments().isEmpty())
        return CliFail(
            err,
            {QStringLiteral("Неизвестный или неполный параметр: ") + parser.positionalArguments().first()},
            kRefused);
    if (!parser.isSet(o.flow) || !parser.isSet(o.pressure) || (smoke && !parser.isSet(o.temperature)) ||
        (!smoke && !parser.isSet(o.mode)))
        return CliFail(err,
                       {smoke ? QStringLiteral("Нужны параметры --flow, --pressure и --temperature")
                              : QStringLiteral("Нужны параметры --mode, --flow и --pressure")},
                       kRefused);
    // The catalogue path must be set before LoadSelectionLists reads it below.
    if (parser.isSet(o.catalogue))
        DataFolder::setCataloguePath(parser.value(o.catalogue));
    // The report target is checked before any selection. A path in the data folder fails with 4
    // without running the search.
    if (parser.isSet(o.report)) {
        if (const QString problem = ReportTargetProblem(parser.value(o.report)); !problem.isEmpty())
            return CliFail(err, {problem}, kFailure);
    }

    // smoke-select is always the Smoke family. select takes its family from --mode.
    FanFamily family = FanFamily::Smoke;
    if (!smoke) {
        const QString m = parser.value(o.mode);
        if (m == QLatin1String("general"))
            family = FanFamily::General;
        else if (m == QLatin1String("pressurization"))
            family = FanFamily::Pressurization;
        else
            return CliFail(err, {QStringLiteral("--mode: general или pressurization")}, kRefused);
    }
    const FanFamilyProfile &profile = Profile(family);
    // Everything not given stays as a fresh window of the family has it.
    SelectionOptions options;
    options.family = family;
    options.flow = parser.value(o.flow);
    options.pressure = parser.value(o.pressure);
    if (smoke)
        options.temperature = parser.value(o.temperature);
    // Tab and band change the options only when given. Otherwise the family's fresh-window
    // defaults stay.
    if (parser.isSet(o.tab)) {
        const QString t = parser.value(o.tab);
        if (t != QLatin1String("full") && t != QLatin1String("static"))
            return CliFail(err, {QStringLiteral("--tab: full или static")}, kRefused);
        options.fullPressureTab = t == QLatin1String("full");
    }
    if (parser.isSet(o.band)) {
        bool ok = false;
        options.band = parser.value(o.band).toInt(&ok);
        // The range is 0 to 30 inclusive, so "31" or "5.5" is refused.
        if (!ok || *options.band < 0 || *options.band > 30)
            return CliFail(err, {QStringLiteral("--band: целое число от 0 до 30")}, kRefused);
    }
    if (smoke && parser.isSet(o.fireClass)) {
        const QStringList classes = {QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("600")};
        // The position in the list is stored, not the temperature: "300" gives 0, "400" gives 1
        // and "600" gives 2. An unlisted value gives -1 and is refused.
        options.fireClass = int(classes.indexOf(parser.value(o.fireClass)));
        if (*options.fireClass < 0)
            return CliFail(err, {QStringLiteral("--class: 300, 400 или 600")}, kRefused);
    }

    QString error;
    const SelectionLists lists = LoadSelectionLists(family, &error);
    // Failure is signalled by a non-empty `error`, not by the returned lists.
    if (!error.isEmpty())
        return CliFail(err, {error}, kFailure);

    // Lists are whole or refused: a run on part of what was asked for would answer wrongly.
    if (parser.isSet(o.sizes) && parser.value(o.sizes) != QLatin1String("all") &&
        !integerList(parser.value(o.sizes)))
        return CliFail(err, {QStringLiteral("--sizes: all или типоразмеры через запятую, например 450,500")},
                       kRefused);
    // The allowed poles are the profile's pole boxes followed by its fixed poles, so each family
    // accepts only its own set.
    if (parser.isSet(o.poles) && !integerList(parser.value(o.poles), profile.poleBoxes + profile.fixedPoles))
        return CliFail(err, {QStringLiteral("--poles: полюсность через запятую из 2, 4, 6, 8")}, kRefused);
    if (!smoke && parser.isSet(o.phases) && !integerList(parser.value(o.phases), {1, 3}))
        return CliFail(err, {QStringLiteral("--phases: количество фаз через запятую из 1, 3")}, kRefused);
    // Every list is validated before any is stored. "all" leaves sizes and series unset, as a
    // fresh window has them.
    if (parser.isSet(o.sizes) && parser.value(o.sizes) != QLatin1String("all"))
        options.sizes = splitList(parser.value(o.sizes));
    if (parser.isSet(o.poles))
        options.poles = integers(parser.value(o.poles));
    if (!smoke && parser.isSet(o.phases))
        options.phases = integers(parser.value(o.phases));
    // Series names are not checked here. InputFromOptions reports the first unknown one through
    // `unknownSeries`.
    if (parser.isSet(o.series) && parser.value(o.series) != QLatin1String("all"))
        options.series = splitList(parser.value(o.series));

    QString unknownSeries;
    const SelectionInput in = InputFromOptions(options, lists, &unknownSeries);
    const Validated<SelectionRequest> v = ValidateSelection(in);
    if (!v.ok())
        return CliFail(err, v.failure.messages, kRefused);
    // Validation messages come before the unknown-series message. The test is isNull, so any set
    // value counts as an unknown series, even an empty one.
    if (!unknownSeries.isNull())
        return CliFail(
            err,
            {UnknownSeriesMessage(unknownSeries, in.fullPressureTab, TabSeries(lists, in.fullPressureTab))},
            kRefused);

    const SelectionRequest &request = *v.accepted;
    const SelectionOutcome outcome = RunSelection(request);
    // A non-Done status maps straight to its exit code: 1 when no fan was accepted, 3 when there
    // are more fans than the chooser lists.
    if (outcome.status != CalcStatus::Done)
        return CliFail(err, outcome.messages, ExitCode(outcome.status));

    // The rows are printed before the report is written, so a later report failure still leaves
    // the list on standard output.
    for (const QString &line : ChooserRowLines(outcome, request.kind))
        out << line << '\n';
    out.flush();

    if (parser.isSet(o.report)) {
        const QString fanName = parser.value(o.fan);
        // Without --fan the first listed fan is used. Otherwise names are compared trimmed and
        // case-insensitively, and the first match is kept because `chosen` stops further
        // comparisons.
        const AcceptedFan *chosen = fanName.isEmpty() ? &outcome.fans.front() : nullptr;
        for (const AcceptedFan &f : outcome.fans) {
            if (!chosen && f.name.trimmed().compare(fanName.trimmed(), Qt::CaseInsensitive) == 0)
                chosen = &f;
        }
        if (!chosen)
            return CliFail(err,
                           {QStringLiteral("Вентилятор \"") + fanName + QStringLiteral("\" не подобран")},
                           kRefused);
        // FanReportForm is a widget, which is why needsWidgets answers AsksForReport: the widget
        // stack is needed only when --report is given.
        FanReportForm form(family);
        form.setData(MakeFanReportData(
            MakeFanReportRequest(MakeFanHandoff(*chosen, request), chosen->curve, QString())));
        // A failed PDF write exits with 4, after the fan rows were already printed.
        if (!form.writePdf(parser.value(o.report), &error))
            return CliFail(err, {error}, kFailure);
    }
    return ExitCode(CalcStatus::Done);
}

} // namespace

CliCommand SelectCommand()
{
    // needsWidgets is AsksForReport, so a plain listing runs without the widget stack.
    return {QStringLiteral("select"), QStringLiteral("подбор вентиляторов общего назначения и подпора"),
            QStringLiteral(
                "[--catalogue FILE] --mode general|pressurization --flow Q --pressure P\n"
                "             [--tab full|static] [--band R] [--series all|NAME,...] [--sizes all|A,...]\n"
                "             [--poles 2,4,6,8] [--phases 1,3] [--report FILE.pdf [--fan NAME]]"),
            AsksForReport, [](const QStringList &args, QTextStream &out, QTextStream &err) {
                return runSelect(false, args, out, err);
            }};
}

CliCommand SmokeSelectCommand()
{
    return {QStringLiteral("smoke-select"), QStringLiteral("подбор вентиляторов дымоудаления"),
            QStringLiteral(
                "[--catalogue FILE] --flow Q --pressure P --temperature T\n"
                "             [--tab static|full] [--class 300|400|600] [--band R] [--series all|NAME,...]\n"
                "             [--sizes ...] [--poles ...] [--report FILE.pdf [--fan NAME]]"),
            AsksForReport, [](const QStringList &args, QTextStream &out, QTextStream &err) {
                return runSelect(true, args, out, err);
            }};
}

} // namespace zarnik
