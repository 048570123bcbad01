/*
 * Runs a fan selection from command-line arguments. The arguments are read as option/value pairs
 * and checked. Sizes, poles and series are turned into the unchecked and excluded sets that the
 * window's check boxes would hold. The flow and pressure texts are validated, and the selection is
 * then run over the catalogue rows. The accepted fans go to `out` as a tab-separated table, and
 * with --report the sheet of one fan is written as a PDF. Every failure writes its messages to
 * `err` and returns one of the exit codes below.
 */
#include "cli/CliSelect.h"

#include "catalogue/CatalogueDb.h"
#include "catalogue/FanRecord.h"
#include "common/NumberFormat.h"
#include "fanviews/SheetReportInput.h"
#include "fanviews/ui/TQRep_podbor_FORM.h"
#include "platform/DataFolder.h"
#include "selection/SelectionInput.h"
#include "selection/SelectionRun.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace zarnik {

namespace {

// Process exit codes. NoFan and TooMany come from the selection's outcome, Invalid from bad
// arguments or series, and Failure from catalogue, selection or report errors.
enum ExitCode { Ok = 0, NoFan = 1, Invalid = 2, TooMany = 3, Failure = 4 };

// Splits at commas, skips the empty pieces and trims the rest; for example "2,,4 " gives "2" and
// "4".
QStringList splitList(const QString &value)
{
    QStringList items;
    for (const QString &s : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
        items << s.trimmed();
    return items;
}

// Writes each message on its own line and flushes, so that callers can end with `return fail(...)`
// and still have the text out before the process exits.
int fail(QTextStream &err, const QStringList &messages, int code)
{
    for (const QString &m : messages)
        err << m << '\n';
    err.flush();
    return code;
}

} // namespace

int RunCliSelect(const QStringList &args, bool smoke, QTextStream &out, QTextStream &err)
{
    QHash<QString, QString> opt;
    QSet<QString> known = {"--catalogue", "--flow",  "--pressure", "--tab",    "--band",
                           "--series",    "--sizes", "--poles",    "--report", "--fan"};
    known += smoke ? QSet<QString>{"--temperature", "--class"} : QSet<QString>{"--mode", "--phases"};
    // Options come strictly in pairs. An unknown option, or a last option without a value, stops
    // the run. A repeated option keeps its last value, because QHash::insert replaces the earlier
    // one.
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (!known.contains(a) || i + 1 >= args.size())
            return fail(err, {QStringLiteral("Неизвестный или неполный параметр: ") + a}, Invalid);
        opt.insert(a, args[++i]);
    }
    // The smoke run needs --temperature and the general run needs --mode; both need flow and
    // pressure.
    if (!opt.contains(QStringLiteral("--flow")) || !opt.contains(QStringLiteral("--pressure")) ||
        (smoke && !opt.contains(QStringLiteral("--temperature"))) ||
        (!smoke && !opt.contains(QStringLiteral("--mode"))))
        return fail(err,
                    {smoke ? QStringLiteral("Нужны параметры --flow, --pressure и --temperature")
                           : QStringLiteral("Нужны параметры --mode, --flow и --pressure")},
                    Invalid);
    // The catalogue path is set before OpenCatalogue below, so the file named here is the one that
    // gets opened.
    if (opt.contains(QStringLiteral("--catalogue")))
        DataFolder::setCataloguePath(opt.value(QStringLiteral("--catalogue")));

    // Mode 1 is general purpose and 0 is pressurization. In the smoke run it stays 1 and is used
    // for nothing further.
    int mode = 1;
    if (!smoke) {
        const QString m = opt.value(QStringLiteral("--mode"));
        if (m == QLatin1String("general"))
            mode = 1;
        else if (m == QLatin1String("pressurization"))
            mode = 0;
        else
            return fail(err, {QStringLiteral("--mode: general или pressurization")}, Invalid);
    }
    // Start tab of the window: general purpose opens on static pressure, pressurization on full
    // pressure, smoke exhaust on static pressure.
    bool full = !smoke && mode == 0;
    if (opt.contains(QStringLiteral("--tab"))) {
        const QString t = opt.value(QStringLiteral("--tab"));
        if (t != QLatin1String("full") && t != QLatin1String("static"))
            return fail(err, {QStringLiteral("--tab: full или static")}, Invalid);
        full = t == QLatin1String("full");
    }
    // The default band is 10 for smoke and 15 otherwise; only whole numbers from 0 to 30 are
    // accepted.
    int band = smoke ? 10 : 15;
    if (opt.contains(QStringLiteral("--band"))) {
        bool ok = false;
        band = opt.value(QStringLiteral("--band")).toInt(&ok);
        if (!ok || band < 0 || band > 30)
            return fail(err, {QStringLiteral("--band: целое число от 0 до 30")}, Invalid);
    }
    // The class is its index in the list, so "600" gives 2. Without --class it stays 0, the same
    // as "300".
    int fireClass = 0;
    if (smoke && opt.contains(QStringLiteral("--class"))) {
        const QString c = opt.value(QStringLiteral("--class"));
        const QStringList classes = {QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("600")};
        fireClass = int(classes.indexOf(c));
        if (fireClass < 0)
            return fail(err, {QStringLiteral("--class: 300, 400 или 600")}, Invalid);
    }

    QString error;
    QSqlDatabase db = OpenCatalogue(&error);
    if (!db.isValid() || !db.isOpen())
        return fail(err, {error}, Failure);
    const CatalogueKind ck = smoke ? CatalogueKind::Smoke : CatalogueKind::General;
    const SeriesFilter filter = smoke       ? SeriesFilter::All
                                : mode == 1 ? SeriesFilter::GeneralPurpose
                                            : SeriesFilter::Pressurization;
    // Only series whose pressure kind matches the chosen tab can be selected, as on the window's
    // tab.
    QStringList tabSeries;
    for (const SeriesEntry &s : ListSeries(db, ck, filter, &error)) {
        if (s.davlen == full)
            tabSeries << s.series;
    }
    const QStringList sizes = ListSizes(db, ck, &error);

    // Sizes and poles as the window's check boxes would hold them.
    QStringList uncheckedSizes;
    // With "all", a size counts as checked whenever the catalogue lists any size. Otherwise
    // unknown names are ignored: sizes {3,4,5} with --sizes 4,7 leave 3 and 5 unchecked, and
    // anySize is true.
    bool anySize = !sizes.isEmpty();
    const QString sizeArg = opt.value(QStringLiteral("--sizes"), QStringLiteral("all"));
    if (sizeArg != QLatin1String("all")) {
        const QStringList wanted = splitList(sizeArg);
        anySize = false;
        for (const QString &s : sizes) {
            if (wanted.contains(s))
                anySize = true;
            else
                uncheckedSizes << s;
        }
    }
    const QList<int> allPoles = smoke ? QList<int>{2, 4, 6, 8, 12, 16} : QList<int>{2, 4, 6, 8};
    QSet<int> excludedPoles;
    bool anyPole = true;
    if (opt.contains(QStringLiteral("--poles"))) {
        QSet<int> wanted;
        for (const QString &p : splitList(opt.value(QStringLiteral("--poles"))))
            wanted.insert(p.toInt());
        // A value that is not a number becomes 0 and matches no pole. In the general run, --poles
        // 2,4 excludes 6 and 8 and leaves anyPole true, while --poles 16 excludes all four and
        // makes it false. In the smoke run anyPole is always true.
        for (int p : allPoles) {
            // 12 and 16 poles have hidden boxes that always stay checked.
            if (p < 12 && !wanted.contains(p))
                excludedPoles.insert(p);
        }
        anyPole = smoke || excludedPoles.size() < 4;
    }

    ValidationResult v;
    const QString flow = opt.value(QStringLiteral("--flow"));
    const QString pressure = opt.value(QStringLiteral("--pressure"));
    // The one --pressure value fills both the static and the full pressure texts; the tab flag
    // tells the validator which of them counts.
    if (smoke) {
        SmokeFieldTexts in;
        in.t = opt.value(QStringLiteral("--temperature"));
        in.q = flow;
        in.pst = pressure;
        in.ptotal = pressure;
        in.firstTab = !full;
        in.anySizeChecked = anySize;
        in.anyPoleChecked = anyPole;
        v = ValidateSmoke(in);
    } else {
        GeneralFieldTexts in;
        in.q = flow;
        in.p = pressure;
        in.pstat = pressure;
        in.fullPressure = full;
        in.anySizeChecked = anySize;
        in.anyPoleChecked = anyPole;
        v = ValidateGeneral(in);
    }
    if (!v.ok)
        return fail(err, v.messages, Invalid);

    SelectionRequest req;
    req.kind = smoke ? SelectionKind::Smoke : SelectionKind::General;
    req.Qd = v.Qd;
    req.Pd = v.Pd;
    req.band = band;
    req.fullPressure = full;
    req.uncheckedSizes = uncheckedSizes;
    req.excludedPoles = excludedPoles;
    req.temperature = v.T;
    // The temperature is stored as text as well, cut to its first 15 characters.
    req.temperatureText = opt.value(QStringLiteral("--temperature")).left(15);
    req.fireClass = fireClass;
    // Without --phases the request keeps its own phase defaults. With "--phases 3", singlePhase
    // becomes false and threePhase true.
    if (!smoke && opt.contains(QStringLiteral("--phases"))) {
        const QStringList phases = splitList(opt.value(QStringLiteral("--phases")));
        req.singlePhase = phases.contains(QStringLiteral("1"));
        req.threePhase = phases.contains(QStringLiteral("3"));
    }
    const QString seriesArg = opt.value(QStringLiteral("--series"), QStringLiteral("all"));
    if (seriesArg == QLatin1String("all")) {
        req.checkedSeries = tabSeries;
    } else {
        // Every named series has to be on the tab. Otherwise the message names the tab and lists
        // the series it holds.
        for (const QString &s : splitList(seriesArg)) {
            if (!tabSeries.contains(s))
                return fail(err,
                            {QStringLiteral("Серия \"") + s + QStringLiteral("\" отсутствует на вкладке ") +
                             (full ? QStringLiteral("[Pv]") : QStringLiteral("[Psv]")) +
                             QStringLiteral(". Серии вкладки: ") + tabSeries.join(QStringLiteral(", "))},
                            Invalid);
        }
        // The run takes the series in the order of the window's list.
        for (const QString &s : tabSeries) {
            if (splitList(seriesArg).contains(s))
                req.checkedSeries << s;
        }
    }

    // The error is checked only after the rows are read, so any text the series or size listing
    // left in it also ends the run here.
    const std::vector<FanRecord> rows = ReadCatalogue(db, ck, &error);
    if (!error.isEmpty())
        return fail(err, {error}, Failure);
    const SelectionOutcome o = RunSelection(req, rows);
    // Every status other than Ok maps to an exit code, and the selection's own messages are passed
    // on to err.
    switch (o.status) {
    case SelectionOutcome::Status::Ok:
        break;
    case SelectionOutcome::Status::NoSeries:
        return fail(err, o.messages, Invalid);
    case SelectionOutcome::Status::NoFan:
        return fail(err, o.messages, NoFan);
    case SelectionOutcome::Status::TooMany:
        return fail(err, o.messages, TooMany);
    case SelectionOutcome::Status::Error:
        return fail(err, o.messages, Failure);
    }

    // Each column title joins the chooser's two header lines; simplified() collapses the spaces
    // left by an empty line. Qop is added as the last column after the chooser's cells.
    const QStringList top = ChooserHeaderTop(req.kind), bottom = ChooserHeaderBottom(req.kind);
    QStringList header;
    for (int c = 0; c < top.size(); ++c)
        header << (top[c] + QLatin1Char(' ') + bottom[c]).simplified();
    header << QStringLiteral("Qop");
    out << header.join(QLatin1Char('\t')) << '\n';
    for (const AcceptedFan &f : o.fans)
        out << f.cells.join(QLatin1Char('\t')) << '\t' << FormatGeneral(f.qop, 15) << '\n';
    out.flush();

    if (opt.contains(QStringLiteral("--report"))) {
        const QString fanName = opt.value(QStringLiteral("--fan"));
        // Without --fan the first accepted fan is reported. With --fan the first fan whose trimmed
        // name matches, ignoring case, is chosen.
        const AcceptedFan *chosen = fanName.isEmpty() ? &o.fans.front() : nullptr;
        for (const AcceptedFan &f : o.fans) {
            if (!chosen && f.name.trimmed().compare(fanName.trimmed(), Qt::CaseInsensitive) == 0)
                chosen = &f;
        }
        if (!chosen)
            return fail(err, {QStringLiteral("Вентилятор \"") + fanName + QStringLiteral("\" не подобран")},
                        Invalid);
        const RunRecord run = RunRecord::fromOutcome(o, req);
        // The smoke run uses the smoke form. The unique_ptr owns the form and frees it on every
        // return path.
        std::unique_ptr<TQRep_podbor_FORM> form(smoke ? new TQRep_podbor_FORMSMK : new TQRep_podbor_FORM);
        form->setData(MakeFanReportData(
            MakeFanReportRequest(MakeChooserReportInput(req.kind, chosen->cells, run, chosen->curve))));
        if (!form->writePdf(opt.value(QStringLiteral("--report")), &error))
            return fail(err, {error}, Failure);
    }
    return Ok;
}

} // namespace zarnik
