/*
 * Reads fan records from query results and builds display names and curve-scaled copies. A
 * FieldIndex caches one FanFieldPositions, so each field's position is resolved once per result.
 * readFields then pulls values through accessor lambdas, so QSqlRecord, QSqlQuery and raw sqlite3
 * statements share one conversion path. A field whose position is negative reads as a null value
 * and gets the converter's default, or an empty cell.
 */
#include "catalogue/FanRecord.h"

#include "catalogue/FanFamily.h"

#include "catalogue/CurveCells.h"
#include "catalogue/SqlValues.h"
#include "common/Str.h"

#include <cmath>
#include <limits>

namespace zarnik {

using namespace sqlvalues;

QString CatalogueTableName(FanFamily family)
{
    return Profile(family).catalogueTable;
}

FanCurve FanRecord::curve() const
{
    // The lambda returns a reference, so no cell is copied on each lookup.
    return CurveFromCells([this](int column) -> const std::optional<double> & { return cells[column]; });
}

QString SeriesOf(const QString &name)
{
    // Example: " S 4-2 " trims to "S 4-2" and gives "S"; a name without a blank is returned whole,
    // trimmed.
    const QString trimmed = name.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    return blank < 0 ? trimmed : trimmed.left(blank);
}

namespace {
// D/100 in its shortest decimal form; QString::number always writes ".", which the names turn
// into "," so that a fan has the same name on every locale.
QString diameterNumber(int d)
{
    // With 'g' and 15 significant digits, trailing zeros go: 400 gives "4" and 450 gives "4.5".
    return DotToComma(QString::number(d / 100.0, 'g', 15));
}
} // namespace

QString DisplayedFanName(const FanRecord &row)
{
    const QString series = SeriesOf(row.Name);
    if (!row.AutoName)
        return series + QLatin1Char(' ') + row.ManualName;
    // Example: series S, D = 450, Polus = 4 and Fazkol set give "S 4,5-4-3"; with Fazkol clear,
    // the last part is 1.
    return series + QLatin1Char(' ') + diameterNumber(row.D) + QLatin1Char('-') + QString::number(row.Polus) +
           QLatin1Char('-') + (row.Fazkol ? QLatin1Char('3') : QLatin1Char('1'));
}

QString DisplayedSmokeFanName(const FanRecord &row)
{
    const QString series = SeriesOf(row.Name);
    if (!row.AutoName)
        return series + QLatin1Char(' ') + row.ManualName;
    // Example: series S, D = 500 and Polus = 2 give "S 5ДУ-2"; there is no phase part here.
    return series + QLatin1Char(' ') + diameterNumber(row.D) + QStringLiteral("ДУ-") +
           QString::number(row.Polus);
}

FanRecord WithScaledCurve(const FanRecord &row, double factor)
{
    // The whole record is copied, and only filled cells of columns 21..80 are multiplied; flows
    // and empty cells are left as they were.
    FanRecord scaled = row;
    for (int i = 21; i <= 80; ++i) {
        if (scaled.cells[i])
            *scaled.cells[i] *= factor;
    }
    return scaled;
}

namespace sqlvalues {

const QString &CellColumn(int i)
{
    // Built once on first use; index 0 stays unset and is not used, because callers pass 1..80.
    static const std::array<QString, 81> names = [] {
        std::array<QString, 81> n;
        for (int k = 1; k <= 80; ++k)
            n[k] = QString::number(k);
        return n;
    }();
    return names[i];
}

// Positions of the fan record's fields in one query result, found once per query.
struct FanFieldPositions
{
    // readFields treats a negative position as a field the result does not have.
    int Name, AutoName, ManualName, D, N, A, B, Krugl, Krysh, Podpor, Money, Money300, Money400, Money600,
        Stoikost300, Stoikost400, Stoikost600, Lpa_Input, Lpa_Output, Lpa_Arround, Massa, Dlina, Ny, Polus,
        Fazkol, Davlen, LogMarks, MarksPosition, RowId, Num;
    int cells[81];

    explicit FanFieldPositions(const FieldIndex &index)
    {
        auto p = [&](const char *field) { return index.position(QLatin1String(field)); };
        Name = p("Name");
        AutoName = p("AutoName");
        ManualName = p("ManualName");
        D = p("D");
        N = p("N");
        A = p("A");
        B = p("B");
        Krugl = p("Krugl");
        Krysh = p("Krysh");
        Podpor = p("Podpor");
        Money = p("Money");
        Money300 = p("Money300");
        Money400 = p("Money400");
        Money600 = p("Money600");
        Stoikost300 = p("Stoikost300");
        Stoikost400 = p("Stoikost400");
        Stoikost600 = p("Stoikost600");
        Lpa_Input = p("Lpa_Input");
        Lpa_Output = p("Lpa_Output");
        Lpa_Arround = p("Lpa_Arround");
        Massa = p("Massa");
        Dlina = p("Dlina");
        Ny = p("Ny");
        Polus = p("Polus");
        Fazkol = p("Fazkol");
        Davlen = p("Davlen");
        LogMarks = p("LogMarks");
        MarksPosition = p("MarksPosition");
        RowId = p("zarnik_rowid");
        Num = p("Num");
        // Slot 0 is marked absent so the cell array lines up with columns 1..80.
        cells[0] = -1;
        for (int i = 1; i <= 80; ++i)
            cells[i] = index.position(CellColumn(i));
    }
};

namespace {

template<class ValueAt, class CellAt>
FanRecord readFields(const FanFieldPositions &f, const ValueAt &at, const CellAt &cellAt)
{
    // A missing field becomes a null QVariant, so Text, Logical, Integer and Number produce their
    // fallbacks.
    auto v = [&](int position) { return position < 0 ? QVariant() : at(position); };
    FanRecord r;
    r.Name = Text(v(f.Name));
    r.AutoName = Logical(v(f.AutoName));
    r.ManualName = Text(v(f.ManualName));
    r.D = Integer(v(f.D));
    r.N = Integer(v(f.N));
    r.A = Text(v(f.A));
    r.B = Text(v(f.B));
    r.Krugl = Logical(v(f.Krugl));
    r.Krysh = Logical(v(f.Krysh));
    r.Podpor = Logical(v(f.Podpor));
    constexpr double noPrice = std::numeric_limits<double>::quiet_NaN();
    // A missing or unreadable price becomes NaN rather than 0, so it cannot pass for a free fan.
    r.Money = Number(v(f.Money)).value_or(noPrice);
    r.Money300 = Number(v(f.Money300)).value_or(noPrice);
    r.Money400 = Number(v(f.Money400)).value_or(noPrice);
    r.Money600 = Number(v(f.Money600)).value_or(noPrice);
    r.Stoikost300 = Logical(v(f.Stoikost300));
    r.Stoikost400 = Logical(v(f.Stoikost400));
    r.Stoikost600 = Logical(v(f.Stoikost600));
    r.Lpa_Input = Number(v(f.Lpa_Input));
    r.Lpa_Output = Number(v(f.Lpa_Output));
    r.Lpa_Arround = Number(v(f.Lpa_Arround));
    r.Massa = Number(v(f.Massa));
    r.Dlina = Number(v(f.Dlina));
    r.Ny = Text(v(f.Ny));
    r.Polus = Integer(v(f.Polus));
    r.Fazkol = Logical(v(f.Fazkol));
    r.Davlen = Logical(v(f.Davlen));
    r.LogMarks = Logical(v(f.LogMarks));
    r.MarksPosition = Number(v(f.MarksPosition));
    for (int i = 1; i <= 80; ++i)
        r.cells[i] = f.cells[i] < 0 ? std::nullopt : cellAt(f.cells[i]);
    // Catalogue queries carry the rowid under this alias; working tables have their Num.
    QVariant key = v(f.RowId);
    // The catalogue alias is tried first, then Num; a row with neither gets rowId 0.
    if (key.isNull())
        key = v(f.Num);
    r.rowId = key.isNull() ? 0 : key.toLongLong();
    return r;
}

} // namespace

const FanFieldPositions &FieldIndex::fanPositions() const
{
    // Built lazily on the first call and reused by later calls on the same index.
    if (!m_fan)
        m_fan = std::make_shared<const FanFieldPositions>(*this);
    return *m_fan;
}

FanRecord ReadRecord(const FieldIndex &index, const QSqlRecord &record)
{
    return readFields(
        index.fanPositions(), [&](int i) { return record.value(i); },
        [&](int i) { return Cell(record.value(i)); });
}

FanRecord ReadRecord(const FieldIndex &index, const QSqlQuery &query)
{
    return readFields(
        index.fanPositions(), [&](int i) { return query.value(i); },
        [&](int i) { return Cell(query.value(i)); });
}

FanRecord ReadRecord(const FieldIndex &index, sqlite3_stmt *statement)
{
    return readFields(
        index.fanPositions(), [statement](int i) { return SqliteColumnValue(statement, i); },
        [statement](int i) { return SqliteColumnCell(statement, i); });
}

} // namespace sqlvalues

FanRecord ReadFanRecord(const QSqlRecord &record)
{
    // A new FieldIndex is made on every call, so positions are resolved again for each record;
    // reading many rows is cheaper through ReadRecord with one shared FieldIndex.
    return sqlvalues::ReadRecord(FieldIndex(record), record);
}

} // namespace zarnik
