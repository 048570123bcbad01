/*
 * Turns the catalogue rows of one fan series into what the series browser shows: a layout profile
 * per family, the text cells of each grid row, the sampled pressure curve drawn for each fan, and
 * the place of each fan's label on its curve. MakeSeriesListing ties these together for the rows
 * whose trimmed Name equals the series. A label's flow comes from an override, from the catalogue
 * row, or from a spread computed back from the curve's end. StoreLabelPosition writes a moved
 * label back to the catalogue table.
 */
#include "browser/SeriesBrowser.h"

#include "common/NumberFormat.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace zarnik {

namespace {

BrowserProfile makeGeneral()
{
    BrowserProfile p;
    p.family = FanFamily::General;
    p.objectName = QStringLiteral("TFormChildUtility");
    p.designCaption = QStringLiteral("Зарник: Групповые характеристики по сериям вентиляторов");
    p.groupTitle = QStringLiteral("Серия вентиляторов:");
    p.bottomAxisTitle = QStringLiteral("Расход воздуха, м3/час");
    p.designLeftAxisTitle = QStringLiteral("Полное давление, Па");
    p.gridHint = QStringLiteral(
        "Перемещайтесь по списку для выбора вентилятора и просмотра его подробных характеристик");
    // Entry k describes cell k built by BrowserGridCells, so these 15 entries must keep the order
    // of those cells. Inserting one shifts every column index after it.
    p.columns = {{QString(), QString(), 19},
                 {QStringLiteral("Наименование"), QString(), 139},
                 {QStringLiteral("Диаметр"), QStringLiteral("D, мм"), 0},
                 {QStringLiteral(" Частота "), QStringLiteral("n, об/мин"), 74},
                 {QStringLiteral("Размер сечения канала"), QStringLiteral("  [A*B] / (диам.), мм"), 0},
                 {QStringLiteral("Мощность максимальная"), QStringLiteral("   на валу, Nв,кВт   "), 173},
                 {QStringLiteral("Колич."), QStringLiteral("полюсов"), 88},
                 {QStringLiteral("Колич."), QStringLiteral("фаз"), 0},
                 {QStringLiteral("Шум, dB(A)"), QStringLiteral("к Входу"), 0},
                 {QStringLiteral("Шум, dB(A)"), QStringLiteral(" к Выходу "), 0},
                 {QStringLiteral("Шум, dB(A)"), QStringLiteral("через стенки"), 0},
                 {QStringLiteral("Цена с НДС"), QStringLiteral("  (руб.)  "), 0},
                 {QStringLiteral("Код"), QString(), 0},
                 {QStringLiteral("Мощность уст."), QStringLiteral("  Nу, кВт"), 101},
                 {QStringLiteral("Масса"), QStringLiteral(" кг"), 67}};
    p.minimumRows = 1;
    p.sheetCaptionPrefix = QStringLiteral("Характеристики выбранного вентилятора:  ");
    p.descriptionHeading = QStringLiteral("Описание серий общеобменных вентиляторов:");
    p.descriptionPictureSuffix = QStringLiteral("w");
    // These indexes must agree with the general cells of BrowserGridCells: diameter at 2, speed at
    // 3, largest power at 5 and manual name at 12.
    p.diameterColumn = 2;
    p.speedColumn = 3;
    p.powerColumn = 5;
    p.manualNameColumn = 12;
    return p;
}

BrowserProfile makeSmoke()
{
    BrowserProfile p;
    p.family = FanFamily::Smoke;
    p.objectName = QStringLiteral("TFormChildUtilitySMK");
    p.designCaption = QStringLiteral("Зарник: Групповые характеристики по сериям вентиляторов дымоудаления");
    p.groupTitle = QStringLiteral("Серии вентиляторов:");
    p.bottomAxisTitle = QStringLiteral("Расход, м3/час");
    p.designLeftAxisTitle = QStringLiteral("Статическое давление при т-ре 20 град. Ц., Па");
    p.gridHint = QStringLiteral("Выбирите вентилятор| Щелкните мышкой для выбора вентилятора и просмотра его "
                                "подробных характеристик");
    // There are twelve entries, one per cell of a smoke-exhaust grid row. Here power sits in
    // column 4 and the manual name in column 11, set below to match.
    p.columns = {{QString(), QString(), 19},
                 {QStringLiteral("Наименование"), QString(), 138},
                 {QStringLiteral("Диаметр"), QStringLiteral("D, мм"), 68},
                 {QStringLiteral(" Частота "), QStringLiteral("n, об/мин"), 69},
                 {QStringLiteral("Мощность максимальная"), QStringLiteral("   на валу, Nв,кВт   "), 172},
                 {QStringLiteral("Колич."), QStringLiteral("полюсов"), 72},
                 {QStringLiteral("Колич."), QStringLiteral("фаз"), 0},
                 {QStringLiteral("Мощность уст."), QStringLiteral("Nу, кВт"), 97},
                 {QStringLiteral("Масса"), QStringLiteral(" кг"), 53},
                 {QStringLiteral("Огнестойкость"), QString(), 111},
                 {QStringLiteral("Цена с НДС (руб.)"), QStringLiteral("за огнестойкость"), 0},
                 {QString(), QString(), 0}};
    p.minimumRows = 3;
    p.sheetCaptionPrefix = QStringLiteral("Характеристики выбранного вентилятора дымоудаления:  ");
    p.descriptionHeading = QStringLiteral("Описание серий вентиляторов дымоудаления:");
    p.descriptionPictureSuffix = QStringLiteral("smkw");
    p.diameterColumn = 2;
    p.speedColumn = 3;
    p.powerColumn = 4;
    p.manualNameColumn = 11;
    return p;
}

// An absent value becomes an empty cell rather than 0.
QString shortest(const std::optional<double> &v)
{
    return v ? FormatShortest(*v) : QString();
}

// A price rounded to whole roubles, as currency text; empty when the catalogue has none.
QString roundedPrice(double money)
{
    return std::isfinite(money) ? FormatCurrency(double(RoundEven(money))) : QString();
}

// The largest shaft (or electric) power point of the curve, 4 significant digits.
QString largestPower(const FanCurve &curve)
{
    std::optional<double> largest;
    // Curve points are 1-based, from 1 to n. Non-finite points are skipped, and if none is finite
    // the cell stays empty instead of showing a number.
    for (int i = 1; i <= curve.n; ++i) {
        if (std::isfinite(curve.Nw[i]))
            largest = largest ? std::max(*largest, curve.Nw[i]) : curve.Nw[i];
    }
    return largest ? FormatGeneral(*largest, 4) : QString();
}

// The duct connection: "диам. A" for a circular one, else "A*B" (a square one, B empty or 0,
// gives A*A rather than a dangling "A*").
QString ductText(const FanRecord &r)
{
    if (r.A.isEmpty())
        return QString();
    if (r.Krugl)
        return QStringLiteral("диам. ") + r.A;
    // For example, A "400" with B "0" gives "400*400", and A "400" with B "200" gives "400*200". A
    // circular duct with A "315" gives "диам. 315".
    const bool square = r.B.isEmpty() || r.B == QLatin1String("0");
    return r.A + QLatin1Char('*') + (square ? r.A : r.B);
}

} // namespace

// Colour of the k-th curve, with k counted from 1. k=1 takes the first of the 36 entries and k=37
// wraps back to it. The double modulo keeps k of 0 or below in range, so k=0 gives the last entry.
QColor SeriesCurveColour(int k)
{
    static const QColor palette[] = {
        {255, 255, 0}, {192, 192, 192}, {0, 0, 255},   {255, 0, 0},   {0, 128, 0},   {255, 255, 255},
        {128, 0, 128}, {15, 170, 240},  {255, 0, 255}, {0, 255, 255}, {0, 255, 0},   {68, 128, 10},
        {128, 0, 0},   {0, 0, 128},     {128, 128, 0}, {128, 0, 128}, {160, 32, 86}, {35, 246, 115},
        {255, 255, 0}, {192, 192, 192}, {0, 0, 255},   {255, 0, 0},   {0, 128, 0},   {255, 255, 255},
        {128, 128, 0}, {96, 90, 79},    {255, 0, 255}, {0, 255, 255}, {0, 255, 0},   {86, 130, 40},
        {128, 0, 0},   {0, 0, 128},     {128, 128, 0}, {128, 0, 128}, {160, 18, 55}, {86, 33, 119}};
    constexpr int count = int(sizeof(palette) / sizeof(palette[0]));
    const int i = k - 1;
    return palette[((i % count) + count) % count];
}

const BrowserProfile &BrowserProfileOf(FanFamily family)
{
    // Both profiles are built once, on the first call, and shared afterwards. Any family that
    // IsSmoke does not claim gets the general profile.
    static const BrowserProfile general = makeGeneral();
    static const BrowserProfile smoke = makeSmoke();
    return IsSmoke(family) ? smoke : general;
}

QString BrowserSeriesWord(const QString &name)
{
    return SeriesOf(name);
}

QString BrowserNameKey(const QString &name)
{
    // Only the first kBrowserNameLength characters count, with spaces trimmed, so names that
    // differ only after that length share a key.
    return name.left(kBrowserNameLength).trimmed();
}

// Names are trimmed and blanks dropped, then sorted. The sort must come first because std::unique
// removes only adjacent repeats.
QStringList ListCatalogueNames(const std::vector<FanRecord> &catalogue)
{
    QStringList names;
    for (const FanRecord &r : catalogue) {
        const QString name = r.Name.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

QString BrowserDisplayName(FanFamily family, const FanRecord &row)
{
    return IsSmoke(family) ? DisplayedSmokeFanName(row) : DisplayedFanName(row);
}

// A fan rated for 300 and 400 gives "300^/400^", and one rated for 400 and 600 gives "400^/600^".
// One rated for 300 only gives "300^/".
QString FireResistanceText(const FanRecord &r)
{
    QString text;
    if (r.Stoikost300)
        text += QStringLiteral("300^/");
    if (r.Stoikost400)
        text += QStringLiteral("400^");
    if (r.Stoikost600)
        text += QStringLiteral("/600^");
    return text;
}

// The pieces follow the same order and separators as FireResistanceText, so the price cell lines
// up with the rating cell. A missing price leaves only its separators.
QString FireResistancePriceText(const FanRecord &r)
{
    QString text;
    if (r.Stoikost300)
        text += QStringLiteral("  ") + roundedPrice(r.Money300) + QStringLiteral("/ ");
    if (r.Stoikost400)
        text += roundedPrice(r.Money400);
    if (r.Stoikost600)
        text += QStringLiteral(" /") + roundedPrice(r.Money600);
    return text;
}

// The curve is built once, for the power cell. In general rows, D is shown only for automatically
// named fans and the manual name only for the others, so one of those two cells is always empty.
// Smoke rows always show D.
QStringList BrowserGridCells(FanFamily family, const FanRecord &r, const QString &displayName, int number)
{
    const FanCurve curve = r.curve();
    // Fazkol set means three phases; unset means one.
    const QString phases = r.Fazkol ? QStringLiteral("3") : QStringLiteral("1");
    if (IsSmoke(family)) {
        return {QString::number(number),
                displayName,
                QString::number(r.D),
                QString::number(r.N),
                largestPower(curve),
                QString::number(r.Polus),
                phases,
                r.Ny,
                r.Massa ? FormatRounded(*r.Massa) : QString(),
                FireResistanceText(r),
                FireResistancePriceText(r),
                r.AutoName ? QString() : r.ManualName};
    }
    return {QString::number(number),
            displayName,
            r.AutoName ? QString::number(r.D) : QString(),
            QString::number(r.N),
            ductText(r),
            largestPower(curve),
            QString::number(r.Polus),
            phases,
            shortest(r.Lpa_Input),
            shortest(r.Lpa_Output),
            shortest(r.Lpa_Arround),
            roundedPrice(r.Money),
            r.AutoName ? QString() : r.ManualName,
            r.Ny,
            shortest(r.Massa)};
}

// Samples each of the n-1 segments between neighbouring curve points at five evenly spaced flows,
// ending on the segment's right point and skipping its left, so point 1 itself is not in the list.
// For n=6 that gives 25 points, which is the reserved size.
QVector<QPointF> SeriesCurvePoints(const FanCurve &curve)
{
    QVector<QPointF> points;
    if (!curve.isUsable())
        return points;
    points.reserve(5 * (curve.n - 1));
    for (int j = 1; j < curve.n; ++j) {
        // The interpolation points start at point 1 for segments 1 and 2, then at j-2. For n=6,
        // segment 4 starts at point 2 and segment 5 at point 3, so the window never runs past
        // point n.
        const int first = j >= 3 ? j - 2 : 1;
        for (int m = 1; m <= 5; ++m) {
            const double flow = curve.Q[j] + (curve.Q[j + 1] - curve.Q[j]) * m / 5.0;
            points << QPointF(flow, LagrangeCubic(&curve.Q[first], &curve.P[first], flow));
        }
    }
    return points;
}

std::optional<double> SeriesPressureAt(const FanCurve &curve, double x)
{
    // A flow outside Q[1]..Q[n] gives no value, so nothing is extrapolated. The range test is
    // negated so that a NaN flow is rejected too.
    if (!curve.isUsable() || !(x >= curve.Q[1] && x <= curve.Q[curve.n]))
        return std::nullopt;
    return CurveValue(curve, CurveArray::P, x, SegmentRule::UpperEnd);
}

namespace {
double clampToCurve(const FanCurve &curve, double x)
{
    // std::clamp requires Q[1] not above Q[n], so the curve's flows must ascend from its first to
    // its last point.
    return std::clamp(x, curve.Q[1], curve.Q[curve.n]);
}
} // namespace

std::optional<SeriesLabel> PlaceSeriesLabel(const FanCurve &curve, double lastFlow, int k,
                                            std::optional<double> storedFlow)
{
    if (!curve.isUsable())
        return std::nullopt;
    SeriesLabel label;
    double x = lastFlow;
    // A finite stored flow wins and marks the label as stored. Otherwise the flow is pulled back
    // from the curve's last drawn flow by 0, 13, 26, 39 or 52 percent as (k+2)%5 cycles, so
    // neighbouring fans get labels at different flows. For example, k=1 gives 3 and places the
    // label at 0.61 of lastFlow, while k=3 gives 0 and keeps it at lastFlow.
    if (storedFlow && std::isfinite(*storedFlow)) {
        x = *storedFlow;
        label.stored = true;
    } else {
        x = x - 0.13 * x * ((k + 2) % 5);
    }
    x = clampToCurve(curve, x);
    const std::optional<double> y = SeriesPressureAt(curve, x);
    // A NaN flow passes through std::clamp unchanged and is rejected here, so that fan gets no
    // label.
    if (!y)
        return std::nullopt;
    label.at = QPointF(x, *y);
    return label;
}

double ShiftedLabelFlow(const FanCurve &curve, double flow, double shift)
{
    // An unusable curve returns the flow unchanged. Otherwise the shifted flow is clamped to the
    // curve's measured range.
    if (!curve.isUsable())
        return flow;
    return clampToCurve(curve, flow + shift);
}

SeriesListing MakeSeriesListing(FanFamily family, const std::vector<FanRecord> &catalogue,
                                const QString &name, const LabelOverrides &overrides)
{
    const bool smoke = IsSmoke(family);
    SeriesListing listing;
    listing.family = smoke ? FanFamily::Smoke : FanFamily::General;
    listing.name = name.trimmed();
    // Matching rows keep catalogue order and are numbered from 1. That number k feeds the grid's
    // first cell, the label spread and the slot limit.
    for (const FanRecord &row : catalogue) {
        if (row.Name.trimmed() != listing.name)
            continue;
        SeriesFan fan;
        fan.row = row;
        fan.displayName = BrowserDisplayName(family, row);
        const int k = int(listing.fans.size()) + 1;
        fan.cells = BrowserGridCells(family, row, fan.displayName, k);
        fan.curve = row.curve();
        fan.drawn = SeriesCurvePoints(fan.curve);
        // Only fans numbered up to kSeriesSlots that also have drawn points get a label. k counts
        // every matching fan, including those without points.
        if (!fan.drawn.isEmpty() && k <= kSeriesSlots) {
            std::optional<double> stored;
            // An override keyed by rowId comes first. Next comes the catalogue's own position,
            // used only when LogMarks is set and MarksPosition holds a value. Otherwise the label
            // is spread from the curve's end.
            if (overrides.contains(row.rowId))
                stored = overrides.value(row.rowId);
            else if (row.LogMarks && row.MarksPosition)
                stored = row.MarksPosition;
            fan.label = PlaceSeriesLabel(fan.curve, fan.drawn.last().x(), k, stored);
        }
        // Each matching row overwrites this, so the listing takes Davlen from the last matching
        // row. An empty series leaves it untouched.
        listing.fullPressure = row.Davlen;
        listing.fans.push_back(std::move(fan));
    }
    if (smoke) {
        listing.leftAxisTitle = listing.fullPressure
                                    ? QStringLiteral("Полное давление при т-ре 20 град. Ц., Па")
                                    : QStringLiteral("Статическое давление при т-ре 20 град. Ц., Па");
        // Only the ЯРМА series gets the heading for electric power instead of shaft power.
        listing.powerHeading = BrowserSeriesWord(listing.name) == QStringLiteral("ЯРМА")
                                   ? QStringLiteral("электрическая, Nэ,кВт")
                                   : QStringLiteral("   на валу, Nв,кВт   ");
    } else {
        listing.leftAxisTitle = listing.fullPressure ? QStringLiteral("Полное давление, Па")
                                                     : QStringLiteral("Статическое давление, Па");
        listing.powerHeading = QStringLiteral("   на валу, Nв,кВт   ");
    }
    return listing;
}

// Sets LogMarks and writes the flow into MarksPosition, which MakeSeriesListing reads back when no
// override exists. Every failure returns false and, when error is given, leaves a message naming
// the database, the table and the cause.
bool StoreLabelPosition(QSqlDatabase db, FanFamily family, const FanRecord &row, double flow, QString *error)
{
    const QString table = CatalogueTableName(family);
    auto fail = [&](const QString &cause) {
        if (error)
            *error = QStringLiteral("Не удается сохранить положение ярлычка вентилятора в каталоге %1 "
                                    "(таблица %2):\n%3")
                         .arg(db.databaseName(), table, cause);
        return false;
    };
    if (!db.isOpen())
        return fail(QStringLiteral("Каталог не открыт."));
    if (!std::isfinite(flow))
        return fail(QStringLiteral("Положение ярлычка не является числом."));
    QSqlQuery query(db);
    // A table name cannot be a bound parameter, so it goes into the text as a quoted identifier
    // with any inner double quotes doubled.
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    // Matching on both rowid and trimmed Name means a row that changed since the catalogue was
    // read is not overwritten. Zero affected rows is then reported as a changed catalogue.
    if (!query.prepare(QStringLiteral("UPDATE \"%1\" SET \"LogMarks\" = 1, \"MarksPosition\" = ? "
                                      "WHERE rowid = ? AND trim(\"Name\") = ?")
                           .arg(quoted)))
        return fail(query.lastError().text());
    query.addBindValue(flow);
    query.addBindValue(row.rowId);
    query.addBindValue(row.Name.trimmed());
    if (!query.exec())
        return fail(query.lastError().text());
    if (query.numRowsAffected() < 1)
        return fail(QStringLiteral("Строка вентилятора в каталоге не найдена: каталог изменен."));
    return true;
}

} // namespace zarnik
