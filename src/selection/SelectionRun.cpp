#include "selection/SelectionRun.h"

#include "catalogue/CatalogueDb.h"
#include "catalogue/CatalogueRows.h"
#include "catalogue/WorkingTables.h"
#include "common/NumberFormat.h"
#include "selection/SelectionInput.h"

#include <QHash>

#include <cmath>
#include <cstdint>

namespace zarnik {

QString DuctSizeText(const FanRecord &row)
{
    return row.A.trimmed() + QLatin1Char('*') + row.B.trimmed();
}

bool IncludeRow(const FanRecord &row, const SelectionRequest &request)
{
    if (request.unitFan) {
        // A duct fan of a modular unit is rectangular; diameters and duct sizes not in the lists
        // never exclude a row.
        if (row.Krugl || request.uncheckedDiameters.contains(QString::number(row.D)) ||
            request.uncheckedDucts.contains(DuctSizeText(row)))
            return false;
    } else {
        // Sizes not in the list never exclude a row, and a row without a size is in no list.
        const QString size = row.A.trimmed();
        if (!size.isEmpty() && request.uncheckedSizes.contains(size))
            return false;
    }
    if (request.excludedPoles.contains(row.Polus))
        return false;
    if (!IsSmoke(request.kind)) {
        if (!row.Fazkol && !request.singlePhase)
            return false;
        if (row.Fazkol && !request.threePhase)
            return false;
    } else {
        if (request.fireClass == 1 && !row.Stoikost400 && !row.Stoikost600)
            return false;
        if (request.fireClass == 2 && !row.Stoikost600)
            return false;
    }
    return true;
}

double DensityFactor(double temperature)
{
    return 293.0 / (temperature + 273.0);
}

QColor FanColor(int i)
{
    static const unsigned kColors[30] = {
        0xFFFF00, 0xC0C0C0, 0x0000FF, 0xFF0000, 0x008000, 0xFFFFFF, 0x800080, 0x0FAAF0, 0xFF00FF, 0x00FFFF,
        0x00FF00, 0x44800A, 0x800000, 0x000080, 0x808000, 0x800080, 0xA02056, 0x23F673, 0xFFFF00, 0xC0C0C0,
        0x0000FF, 0xFF0000, 0x008000, 0xFFFFFF, 0x808000, 0x605A4F, 0xFF00FF, 0x00FFFF, 0x00FF00, 0x568228};
    if (i < 1 || i > 30)
        return QColor(Qt::white);
    return QColor(QRgb(kColors[i - 1]));
}

QStringList ChooserHeaderTop(FanFamily kind, bool unitFan)
{
    if (kind == FanFamily::Smoke)
        return {QStringLiteral("Наименование"),
                QStringLiteral("Ист. Расход"),
                QStringLiteral("Ист. Давление"),
                QStringLiteral("Диаметр"),
                QStringLiteral(" Частота  "),
                QStringLiteral("Мощность при раб."),
                QStringLiteral("Колич."),
                QStringLiteral("Колич."),
                QStringLiteral("Мощность максимальная"),
                QStringLiteral("Огнестойкость"),
                QStringLiteral("Цена с НДС (руб.)"),
                QStringLiteral("Мощность"),
                QStringLiteral("Масса")};
    return {QStringLiteral("Наименование"),
            QStringLiteral("Ист. Расход"),
            QStringLiteral("Ист. Давление"),
            QStringLiteral("Диаметр"),
            QStringLiteral(" Частота  "),
            unitFan ? QStringLiteral("Размер сечения канала") : QStringLiteral("Типоразмер"),
            QStringLiteral("Мощность при раб."),
            QStringLiteral("Колич."),
            QStringLiteral("Колич."),
            QStringLiteral("Мощность при наиб."),
            QStringLiteral("Шум, dB(A)"),
            QStringLiteral("Шум, dB(A)"),
            QStringLiteral("Шум, dB(A)"),
            QStringLiteral("Скорость воздуха"),
            QStringLiteral("Цена с НДС"),
            QStringLiteral("Код"),
            QStringLiteral("Мощность уст."),
            QStringLiteral("Масса")};
}

QStringList ChooserHeaderBottom(FanFamily kind, bool unitFan)
{
    if (kind == FanFamily::Smoke)
        return {QString(),
                QStringLiteral("Qи (м3/час)"),
                QStringLiteral("   Pи (Па)   "),
                QStringLiteral("D (мм)"),
                QStringLiteral("n (об/мин)"),
                QStringLiteral("режиме, N кВт"),
                QStringLiteral("полюсов"),
                QStringLiteral("фаз"),
                QStringLiteral("       Nмакс,кВт     "),
                QString(),
                QString(),
                QStringLiteral("Nу, кВт"),
                QStringLiteral("  кг")};
    return {QString(),
            QStringLiteral("Qи (м3/час)"),
            QStringLiteral("   Pи (Па)   "),
            QStringLiteral("D (мм)"),
            QStringLiteral("n (об/мин)"),
            unitFan ? QStringLiteral("[А*В] / (диаметр), (мм)") : QStringLiteral("    (мм)"),
            QStringLiteral("режиме, N кВт"),
            QStringLiteral("полюсов"),
            QStringLiteral("фаз"),
            QStringLiteral("расходе (установочная)"),
            QStringLiteral("к Входу"),
            QStringLiteral(" к Выходу "),
            QStringLiteral("через стенки"),
            QStringLiteral(" в канале, (м/с)"),
            QStringLiteral("  (руб.)  "),
            QString(),
            QStringLiteral("  Nу, кВт"),
            QStringLiteral("  кг")};
}

std::optional<double> ConnectionVelocity(double qop, const FanRecord &row)
{
    bool okA = false;
    const double a = row.A.trimmed().toDouble(&okA);
    // A fan without a connection size has no duct velocity to show (rather than a division by zero).
    if (!okA || a <= 0)
        return std::nullopt;
    if (row.Krugl)
        return qop * 1e6 / (a * a * 11309.733552923255 / 4.0);
    bool okB = false;
    const double b = row.B.trimmed().toDouble(&okB);
    if (okB && b > 0 && row.B.trimmed() != QLatin1String("0"))
        return qop * 1e6 / (b * a * 3600.0);
    return qop * 1e6 / (a * a * 3600.0);
}

namespace {

QString optionalNumber(const std::optional<double> &v)
{
    return v ? FormatShortest(*v) : QString();
}

QString roundedMass(const std::optional<double> &v)
{
    return v ? FormatRounded(*v) : QString();
}

QString displayedName(const FanRecord &row, FanFamily kind)
{
    return IsSmoke(kind) ? DisplayedSmokeFanName(row) : DisplayedFanName(row);
}

QStringList generalCells(const AcceptedFan &f, const SearchBand &w, bool unitFan)
{
    const FanRecord &r = f.row;
    const QString suffix = SeriesOf(f.name) == QStringLiteral("ЯРМА") ? QStringLiteral(" (электрич.)")
                                                                      : QStringLiteral(" (на валу)");
    const auto power = CurveValue(f.curve, CurveArray::Nw, f.qop, SegmentRule::Interior);
    const auto velocity = ConnectionVelocity(f.qop, r);
    return {f.name,
            FormatRounded(f.qop),
            FormatRounded(w.k * f.qop * f.qop),
            r.AutoName ? QString::number(r.D) : QString(),
            QString::number(r.N),
            unitFan   ? DuctSizeText(r)
            : r.Krugl ? QStringLiteral("диам.") + r.A
                      : r.A,
            power ? FormatGeneral(*power, 4) + suffix : QString(),
            QString::number(r.Polus),
            r.Fazkol ? QStringLiteral("3") : QStringLiteral("1"),
            FormatGeneral(f.curve.Nw[f.curve.n], 4) + suffix,
            optionalNumber(r.Lpa_Input),
            optionalNumber(r.Lpa_Output),
            optionalNumber(r.Lpa_Arround),
            velocity ? FormatGeneral(*velocity, 4) : QString(),
            FormatCurrency(r.Money),
            r.AutoName ? QString() : r.ManualName,
            r.Ny,
            roundedMass(r.Massa)};
}

QStringList smokeCells(const AcceptedFan &f, const SearchBand &w)
{
    const FanRecord &r = f.row;
    const auto power = CurveValue(f.curve, CurveArray::Nw, f.qop, SegmentRule::Interior);
    double maxPower = f.curve.Nw[1];
    for (int i = 2; i <= f.curve.n; ++i)
        maxPower = std::max(maxPower, f.curve.Nw[i]);
    QString fire, prices;
    if (r.Stoikost300) {
        fire += QStringLiteral("300^/");
        prices += FormatCurrency(r.Money300) + QStringLiteral("/ ");
    }
    if (r.Stoikost400) {
        fire += QStringLiteral("400^");
        prices += FormatCurrency(r.Money400);
    }
    if (r.Stoikost600) {
        fire += QStringLiteral("/600^");
        prices += QStringLiteral(" /") + FormatCurrency(r.Money600);
    }
    const QString onShaft = QStringLiteral(" (на валу)");
    return {f.name,
            FormatRounded(f.qop),
            FormatRounded(w.k * f.qop * f.qop),
            QString::number(r.D),
            QString::number(r.N),
            power ? FormatGeneral(*power, 4) + onShaft : QString(),
            QString::number(r.Polus),
            r.Fazkol ? QStringLiteral("3") : QStringLiteral("1"),
            FormatGeneral(maxPower, 4) + onShaft,
            fire,
            prices,
            r.Ny,
            roundedMass(r.Massa)};
}

QString leftAxisTitle(const SelectionRequest &req)
{
    if (req.kind == FanFamily::Smoke)
        return req.fullPressure ? QStringLiteral("Полное давление при заданной т-ре дыма, Па")
                                : QStringLiteral("Статическое давление при заданной т-ре дыма, Па");
    return req.fullPressure ? QStringLiteral("Полное давление, Па")
                            : QStringLiteral("Статическое давление, Па");
}

SelectionOutcome failed(SelectionOutcome o, SelectionOutcome::Status status, QStringList messages)
{
    o.status = status;
    o.messages = std::move(messages);
    return o;
}

} // namespace

namespace {

// The key a row is found by from a checked list item: its series; the modular unit's fan list
// names whole catalogue names instead.
QString candidateKey(const QString &name, const SelectionRequest &req)
{
    return req.unitFan ? name.trimmed().left(25) : SeriesOf(name);
}

// The keys of the checked list items (a caption is used trimmed, at most 25 characters).
QSet<QString> checkedKeys(const SelectionRequest &req)
{
    QSet<QString> keys;
    for (const QString &item : req.checkedSeries)
        keys.insert(item.trimmed().left(25));
    return keys;
}

// The run on the rows that can be candidates: those of the checked series that pass the filters,
// in catalogue order. Candidates are indices into them; a smoke run rescales their curves in place.
SelectionOutcome selectFrom(const SelectionRequest &req, CatalogueRows &rows)
{
    using Status = SelectionOutcome::Status;
    SelectionOutcome out;
    out.band = SearchBand::make(req.Qd, req.Pd, req.band);
    out.fullPressure = req.fullPressure;
    out.leftAxisTitle = leftAxisTitle(req);
    const SearchBand &w = out.band;
    const bool smoke = IsSmoke(req.kind);
    const WorkingLayout layout = req.unitFan ? WorkingLayout::Modular : Profile(req.kind).workingLayout;
    QString error;

    // Validation refuses these duties already; a request built elsewhere gets the same answer
    // rather than infinite pressures.
    switch (CheckBand(req.Qd, req.Pd, req.band)) {
    case BandFault::Flow:
        return failed(out, Status::Refused, {SelectionText::FlowOutOfRange});
    case BandFault::Pressure:
        return failed(out, Status::Refused, {SelectionText::PressureOutOfRange});
    case BandFault::None:
        break;
    }
    // Refused before the working tables are touched: the previous run's pair stays as it was,
    // together with the chooser that still shows it.
    if (req.checkedSeries.isEmpty())
        return failed(out, Status::Refused,
                      {smoke ? SelectionText::NoSeriesCheckedSmoke : SelectionText::NoSeriesChecked});

    // Another run (a second window, the command line) may be writing the same tables.
    const bool write = req.writeWorkingTables;
    WorkingTablesLock lock;
    if (write && !lock.lock(&error))
        return failed(out, Status::Failure, {error});

    // Candidates: checked series in list order, each in catalogue table order. The rows are
    // grouped by series once, instead of scanning the whole catalogue for every checked series.
    QHash<QString, std::vector<std::uint32_t>> bySeries;
    for (std::uint32_t i = 0; i < rows.size(); ++i)
        bySeries[candidateKey(rows.fields(i).Name, req)].push_back(i);
    std::vector<std::uint32_t> candidateRows;
    candidateRows.reserve(rows.size());
    for (const QString &item : req.checkedSeries) {
        const auto series = bySeries.constFind(item.trimmed().left(25));
        if (series != bySeries.constEnd())
            candidateRows.insert(candidateRows.end(), series->begin(), series->end());
    }
    if (smoke) {
        const double factor = DensityFactor(req.temperature);
        for (std::uint32_t i = 0; i < rows.size(); ++i)
            rows.scaleCurve(i, factor);
    }
    WorkingTable candidates(layout, QStringLiteral("Razmchek.db"));
    if (write && (!candidates.create(&error) || !candidates.begin(&error)))
        return failed(out, Status::Failure, {error});
    for (const std::uint32_t row : candidateRows) {
        if (write && !candidates.insertCandidate(rows, row, &error))
            return failed(out, Status::Failure, {error});
    }
    if (write && !candidates.finish(&error))
        return failed(out, Status::Failure, {error});

    // Acceptance, in candidate order. The run ends at the fan past the chooser's limit: nothing
    // after it can change the answer.
    WorkingTable accepted(layout, QStringLiteral("RAZMDIAP.db"));
    if (write && (!accepted.create(&error) || !accepted.begin(&error)))
        return failed(out, Status::Failure, {error});
    std::vector<AcceptedFan> fans;
    fans.reserve(kMaxListedFans);
    bool tooMany = false;
    for (const std::uint32_t row : candidateRows) {
        const FanCurve curve = rows.curve(row);
        if (!AcceptCurve(curve, w))
            continue;
        if (int(fans.size()) == kMaxListedFans) {
            tooMany = true;
            break;
        }
        AcceptedFan f;
        f.row = rows.record(row);
        f.name = displayedName(f.row, req.kind);
        f.curve = curve;
        if (write && !accepted.insertAccepted(rows, row, f.name, curve, &error))
            return failed(out, Status::Failure, {error});
        fans.push_back(std::move(f));
    }
    // Both tables are complete: only now do they replace the previous run's pair, together. A run
    // with too many fans shows no chooser, so the previous pair stays with the chooser that shows it.
    if (write && !tooMany &&
        (!accepted.finish(&error) || !PublishWorkingTables({&candidates, &accepted}, &error)))
        return failed(out, Status::Failure, {error});
    out.acceptedCount = int(fans.size()) + (tooMany ? 1 : 0);
    if (fans.empty())
        return failed(out, Status::NothingFound,
                      {SelectionText::NoFanAccepted1, SelectionText::NoFanAccepted2});

    out.systemCurve = SystemCurvePoints(w);
    out.dutyPoint = QPointF(w.Qd, std::nearbyint(w.k * w.Qd * w.Qd));
    int i = 0;
    for (AcceptedFan &f : fans) {
        ++i;
        f.qop = OperatingFlow(f.curve, w.k, w.Qmin, w.Qmax, req.operatingTolerance);
        f.pop = RoundEven(w.k * f.qop * f.qop);
        f.color = FanColor(i);
        f.drawn = DrawCurve(f.curve, w);
        f.cells = smoke ? smokeCells(f, w) : generalCells(f, w, req.unitFan);
        out.fans.push_back(f);
    }
    if (tooMany)
        return failed(out, Status::TooMany, {SelectionText::TooManyFans});
    out.status = Status::Done;
    return out;
}

} // namespace

SelectionOutcome RunSelection(const SelectionRequest &req, const std::vector<FanRecord> &catalogue)
{
    const QSet<QString> keys = checkedKeys(req);
    CatalogueRows rows;
    for (const FanRecord &row : catalogue) {
        if (keys.contains(candidateKey(row.Name, req)) && IncludeRow(row, req))
            rows.append(row);
    }
    return selectFrom(req, rows);
}

SelectionOutcome RunSelection(const SelectionRequest &request)
{
    QString error;
    QSqlDatabase db = OpenCatalogue(&error);
    if (db.isValid() && db.isOpen()) {
        // Only the rows of the checked series are read, and of those only the ones the filters pass
        // are kept.
        const QSet<QString> keys = checkedKeys(request);
        CatalogueRows rows = ReadCatalogueRows(
            db, request.kind, [&](const QString &name) { return keys.contains(candidateKey(name, request)); },
            [&](const FanRecord &row) { return IncludeRow(row, request); }, &error);
        if (error.isEmpty())
            return selectFrom(request, rows);
    }
    SelectionOutcome failure;
    failure.status = SelectionOutcome::Status::Failure;
    failure.messages = {error};
    return failure;
}

} // namespace zarnik
