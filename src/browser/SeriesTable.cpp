/*
 * Turns a series listing into the rows of the browsers' working table ventutil.db and into the
 * data the series report prints. fieldsOf gives each family's field layout, and SeriesTableRows
 * fills one row per fan in exactly that order from the grid cells, the display name and a few raw
 * catalogue values. Strings are trimmed and cut to their field sizes, and empty ones become NULL.
 * WriteSeriesTable writes those rows under the working tables' lock. MakeSeriesReportData reads
 * its detail lines back out of the same rows, so the printed columns match what was written.
 */
#include "browser/SeriesTable.h"

#include "catalogue/WorkingTables.h"
#include "common/NumberFormat.h"

#include <cmath>

namespace zarnik {

namespace {

const QString kFileName = QStringLiteral("ventutil.db");

// The field order here is the value order of every row SeriesTableRows builds. The smoke layout
// has 11 fields, with Money as TEXT plus Davlen and Stoikost; the general one has 9, with Money as
// INTEGER.
QList<WorkingField> fieldsOf(FanFamily family)
{
    const QString text = QStringLiteral("TEXT"), integer = QStringLiteral("INTEGER"),
                  real = QStringLiteral("REAL");
    if (IsSmoke(family))
        return {{QStringLiteral("Naimenovanie"), text},
                {QStringLiteral("N"), text},
                {QStringLiteral("Money"), text},
                {QStringLiteral("N_yct"), text},
                {QStringLiteral("Kanal"), text},
                {QStringLiteral("Lw_Input"), text},
                {QStringLiteral("Lw_Output"), text},
                {QStringLiteral("Davlen"), integer},
                {QStringLiteral("Stoikost"), text},
                {QStringLiteral("Massa"), real},
                {QStringLiteral("Ny"), text}};
    return {{QStringLiteral("Naimenovanie"), text},
            {QStringLiteral("N"), text},
            {QStringLiteral("Money"), integer},
            {QStringLiteral("N_yct"), text},
            {QStringLiteral("Kanal"), text},
            {QStringLiteral("Lw_Input"), text},
            {QStringLiteral("Lw_Output"), text},
            {QStringLiteral("Massa"), real},
            {QStringLiteral("Ny"), text}};
}

// A string field of the table: trimmed, at most `size` characters, NULL when empty.
QVariant text(const QString &value, int size)
{
    // A 12-character value with size 10 keeps its first 10 characters after trimming; a value of
    // blanks only becomes NULL.
    const QString t = value.trimmed().left(size);
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QString cell(const QStringList &cells, int column)
{
    // A column the fan's cells do not reach reads as empty, which text() then stores as NULL.
    return column < cells.size() ? cells[column] : QString();
}

} // namespace

QStringList SeriesTableFields(FanFamily family)
{
    // Num heads the names here, but the rows of SeriesTableRows start at Naimenovanie.
    QStringList names{QStringLiteral("Num")};
    for (const WorkingField &f : fieldsOf(family))
        names << f.name;
    return names;
}

QList<QVariantList> SeriesTableRows(const SeriesListing &listing)
{
    QList<QVariantList> rows;
    for (const SeriesFan &f : listing.fans) {
        const QStringList &c = f.cells;
        if (IsSmoke(listing.family)) {
            // A missing Massa stays NULL; a present one is stored as RoundEven of it, as a REAL.
            const QVariant mass = f.row.Massa ? QVariant(double(RoundEven(*f.row.Massa))) : QVariant();
            // Grid columns 3, 10, 4, 9 and 7 feed N, Money, N_yct, Stoikost and Ny; Kanal and both
            // Lw fields stay NULL.
            rows << QVariantList{text(f.displayName, 127),
                                 text(cell(c, 3), 10),
                                 text(cell(c, 10), 30),
                                 text(cell(c, 4), 15),
                                 QVariant(),
                                 QVariant(),
                                 QVariant(),
                                 int(f.row.Davlen),
                                 text(cell(c, 9), 15),
                                 mass,
                                 text(cell(c, 7), 10)};
        } else {
            // A non-finite Money (NaN or infinite) is stored as NULL instead of being converted to
            // an integer.
            const QVariant money =
                std::isfinite(f.row.Money) ? QVariant(qlonglong(RoundEven(f.row.Money))) : QVariant();
            // N comes from column 3, N_yct from 5, Kanal from 4, Lw_Input from 8 and Lw_Output
            // from 9; Massa and Ny stay NULL.
            rows << QVariantList{text(f.displayName, 127), text(cell(c, 3), 10), money,
                                 text(cell(c, 5), 15),     text(cell(c, 4), 15), text(cell(c, 8), 15),
                                 text(cell(c, 9), 15),     QVariant(),           QVariant()};
        }
    }
    return rows;
}

bool WriteSeriesTable(const SeriesListing &listing, QString *error)
{
    WorkingTablesLock lock;
    // Without the lock nothing is written, and the lock's message is what the caller shows.
    if (!lock.lock(error))
        return false;
    return WriteWorkingTableFile(kFileName, fieldsOf(listing.family), SeriesTableRows(listing), error);
}

SeriesReportData MakeSeriesReportData(const SeriesListing &listing)
{
    const bool smoke = IsSmoke(listing.family);
    SeriesReportData d;
    d.family = listing.family;
    d.reportTitle = QStringLiteral("Зарник: Печать характеристик выбранной серии вентиляторов:");
    // The prefix counts toward the 54 characters, so a long catalogue name is cut short in the
    // title.
    d.title = (QStringLiteral("Характеристики вентиляторов: ") + listing.name).left(54);
    d.bottomAxisTitle = smoke ? QStringLiteral("Расход, м3/час") : QStringLiteral("Расход воздуха, м3/час");
    d.leftAxisTitle = listing.leftAxisTitle;
    // Only the first 35 fans get a curve, like the chart's slots; the detail lines below still
    // cover every fan.
    const int drawn = std::min(int(listing.fans.size()), kSeriesSlots);
    for (int k = 0; k < drawn; ++k) {
        const SeriesFan &f = listing.fans[size_t(k)];
        SeriesReportCurve curve;
        curve.points = f.drawn;
        if (f.label)
            curve.label = f.label->at;
        // The label number is the fan's running number, the same one the grid and the detail lines
        // show.
        curve.number = QString::number(k + 1);
        d.curves << curve;
    }
    if (smoke)
        d.headings = {QString(), QStringLiteral("Наименование"), QStringLiteral("Частота n, об/мин"),
                      QStringLiteral("Огнестойкость")};
    else
        d.headings = {QString(),
                      QStringLiteral("Наименование"),
                      QStringLiteral("Частота n, об/мин"),
                      QStringLiteral("Типоразмер"),
                      QStringLiteral("Шум, Lw dB(A) к входу"),
                      QStringLiteral("Шум, Lw dB(A) к выходу")};
    // The detail band prints the table's fields as they were written.
    const QList<QVariantList> rows = SeriesTableRows(listing);
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantList &r = rows[i];
        // value() yields an empty QVariant past the row's end, and a NULL field prints as an empty
        // string.
        auto field = [&](int index) { return r.value(index).toString(); };
        // Smoke lines take name, N and Stoikost (fields 0, 1, 8); general lines take name, N,
        // Kanal, Lw_Input and Lw_Output (0, 1, 4, 5, 6).
        if (smoke)
            d.lines << QStringList{QString::number(i + 1), field(0), field(1), field(8)};
        else
            d.lines << QStringList{QString::number(i + 1), field(0), field(1), field(4), field(5), field(6)};
    }
    return d;
}

} // namespace zarnik
