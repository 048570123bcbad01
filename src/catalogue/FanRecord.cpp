#include "catalogue/FanRecord.h"

#include "catalogue/SqlValues.h"
#include "common/Str.h"

namespace zarnik {

using namespace sqlvalues;

QString CatalogueTableName(CatalogueKind kind)
{
    return kind == CatalogueKind::Smoke ? QStringLiteral("razmkvmsmk") : QStringLiteral("razmkvm");
}

FanCurve FanRecord::curve() const
{
    FanCurve c;
    for (int i = 1; i <= FanCurve::kMaxPoints; ++i) {
        if (!cells[i])
            break;
        c.append(*cells[i], cells[i + 20].value_or(0.0), cells[i + 40].value_or(0.0),
                 cells[i + 60].value_or(0.0));
    }
    return c;
}

QString SeriesOf(const QString &name)
{
    const QString trimmed = name.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    return blank < 0 ? trimmed : trimmed.left(blank);
}

namespace {
// D/100 in its shortest decimal form; QString::number always writes ".", which the names turn
// into "," so that a fan has the same name on every locale.
QString diameterNumber(int d)
{
    return DotToComma(QString::number(d / 100.0, 'g', 15));
}
} // namespace

QString DisplayedFanName(const FanRecord &row)
{
    const QString series = SeriesOf(row.Name);
    if (!row.AutoName)
        return series + QLatin1Char(' ') + row.ManualName;
    return series + QLatin1Char(' ') + diameterNumber(row.D) + QLatin1Char('-') + QString::number(row.Polus) +
           QLatin1Char('-') + (row.Fazkol ? QLatin1Char('3') : QLatin1Char('1'));
}

QString DisplayedSmokeFanName(const FanRecord &row)
{
    const QString series = SeriesOf(row.Name);
    if (!row.AutoName)
        return series + QLatin1Char(' ') + row.ManualName;
    return series + QLatin1Char(' ') + diameterNumber(row.D) + QStringLiteral("ДУ-") +
           QString::number(row.Polus);
}

FanRecord WithScaledCurve(const FanRecord &row, double factor)
{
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
    static const std::array<QString, 81> names = [] {
        std::array<QString, 81> n;
        for (int k = 1; k <= 80; ++k)
            n[k] = QString::number(k);
        return n;
    }();
    return names[i];
}

FanRecord ReadRecord(const FieldIndex &index, const QSqlRecord &record)
{
    auto v = [&](const char *field) { return index.value(record, QLatin1String(field)); };
    FanRecord r;
    r.Name = Text(v("Name"));
    r.AutoName = Logical(v("AutoName"));
    r.ManualName = Text(v("ManualName"));
    r.D = Integer(v("D"));
    r.N = Integer(v("N"));
    r.A = Text(v("A"));
    r.B = Text(v("B"));
    r.Krugl = Logical(v("Krugl"));
    r.Krysh = Logical(v("Krysh"));
    r.Podpor = Logical(v("Podpor"));
    r.Money = Number(v("Money")).value_or(0.0);
    r.Money300 = Number(v("Money300")).value_or(0.0);
    r.Money400 = Number(v("Money400")).value_or(0.0);
    r.Money600 = Number(v("Money600")).value_or(0.0);
    r.Stoikost300 = Logical(v("Stoikost300"));
    r.Stoikost400 = Logical(v("Stoikost400"));
    r.Stoikost600 = Logical(v("Stoikost600"));
    r.Lpa_Input = Number(v("Lpa_Input"));
    r.Lpa_Output = Number(v("Lpa_Output"));
    r.Lpa_Arround = Number(v("Lpa_Arround"));
    r.Massa = Number(v("Massa"));
    r.Dlina = Number(v("Dlina"));
    r.Ny = Text(v("Ny"));
    r.Polus = Integer(v("Polus"));
    r.Fazkol = Logical(v("Fazkol"));
    r.Davlen = Logical(v("Davlen"));
    r.LogMarks = Logical(v("LogMarks"));
    r.MarksPosition = Number(v("MarksPosition"));
    for (int i = 1; i <= 80; ++i)
        r.cells[i] = Number(index.value(record, CellColumn(i)));
    // Catalogue queries carry the rowid under this alias; working tables have their Num.
    QVariant key = index.value(record, QStringLiteral("zarnik_rowid"));
    if (key.isNull())
        key = v("Num");
    r.rowId = key.isNull() ? 0 : key.toLongLong();
    return r;
}

} // namespace sqlvalues

FanRecord ReadFanRecord(const QSqlRecord &record)
{
    return sqlvalues::ReadRecord(FieldIndex(record), record);
}

} // namespace zarnik
