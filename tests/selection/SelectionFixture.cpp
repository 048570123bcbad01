#include "SelectionFixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zarnik::test {

void SetCurve(FanRecord &row, const std::vector<std::pair<double, double>> &points)
{
    for (auto &c : row.cells)
        c.reset();
    int i = 0;
    for (const auto &[q, p] : points) {
        ++i;
        row.cells[i] = q;
        row.cells[20 + i] = p;
        row.cells[40 + i] = 0.2 + q * p / 3600.0 / 1000.0 / 0.6; // 60 % efficiency
        row.cells[60 + i] = 60.0;
    }
}

FanRecord MakeFan(const QString &name, int D, int polus, bool threePhase, double p0, double qEnd, int points)
{
    FanRecord r;
    r.Name = name;
    r.AutoName = true;
    r.D = D;
    r.N = polus == 2 ? 2850 : polus == 4 ? 1420 : polus == 6 ? 930 : 700;
    r.A = QStringLiteral("250");
    r.Krugl = true;
    r.Money = 23280;
    r.Lpa_Input = 78;
    r.Lpa_Output = 80.5;
    r.Lpa_Arround = 65;
    r.Ny = QStringLiteral("1,5");
    r.Massa = 42.5;
    r.Polus = polus;
    r.Fazkol = threePhase;
    std::vector<std::pair<double, double>> pts;
    for (int i = 1; i <= points; ++i) {
        const double q = qEnd * i / points;
        pts.push_back({q, p0 * (1.0 - 0.8 * (q / qEnd) * (q / qEnd))});
    }
    SetCurve(r, pts);
    return r;
}

namespace {

bool writeTable(QSqlDatabase &db, const QString &table, bool smoke, const std::vector<FanRecord> &rows)
{
    QStringList columns = {"Name",  "AutoName",  "ManualName", "D",           "N",        "A",
                           "B",     "Lpa_Input", "Lpa_Output", "Lpa_Arround", "Ny",       "Massa",
                           "Polus", "Fazkol",    "Davlen",     "Dlina",       "LogMarks", "MarksPosition"};
    if (smoke)
        columns << QStringList{"Money300",    "Money400",    "Money600",
                               "Stoikost300", "Stoikost400", "Stoikost600"};
    else
        columns << QStringList{"Krugl", "Krysh", "Podpor", "Money"};
    for (int i = 1; i <= 80; ++i)
        columns << QString::number(i);
    QStringList quoted, marks;
    for (const QString &c : columns) {
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, quoted.join(QLatin1Char(',')))))
        return false;
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    auto opt = [](const std::optional<double> &v) { return v ? QVariant(*v) : QVariant(); };
    for (const FanRecord &r : rows) {
        QVariantList values = {r.Name,
                               int(r.AutoName),
                               r.ManualName,
                               r.D,
                               r.N,
                               r.A.isEmpty() ? QVariant() : QVariant(r.A.toInt()),
                               r.B.isEmpty() ? QVariant() : QVariant(r.B.toInt()),
                               opt(r.Lpa_Input),
                               opt(r.Lpa_Output),
                               opt(r.Lpa_Arround),
                               r.Ny,
                               opt(r.Massa),
                               r.Polus,
                               int(r.Fazkol),
                               int(r.Davlen),
                               opt(r.Dlina),
                               0,
                               QVariant()};
        if (smoke)
            values << r.Money300 << r.Money400 << r.Money600 << int(r.Stoikost300) << int(r.Stoikost400)
                   << int(r.Stoikost600);
        else
            values << int(r.Krugl) << int(r.Krysh) << int(r.Podpor) << r.Money;
        for (int i = 1; i <= 80; ++i)
            values << opt(r.cells[i]);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            return false;
    }
    return true;
}

} // namespace

bool WriteCatalogue(const QString &path, const std::vector<FanRecord> &general,
                    const std::vector<FanRecord> &smoke)
{
    bool ok = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture_writer"));
        db.setDatabaseName(path);
        if (db.open()) {
            db.transaction();
            ok = writeTable(db, QStringLiteral("razmkvm"), false, general) &&
                 writeTable(db, QStringLiteral("razmkvmsmk"), true, smoke);
            db.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture_writer"));
    return ok;
}

} // namespace zarnik::test
