/*
 * Builds a catalogue database for tests from fan rows held in memory. WriteCatalogue opens an
 * SQLite connection under its own name and starts one transaction. Inside it, writeTable fills the
 * general table and then the smoke table, and the caller's extra statements run after them.
 * writeTable lays out one column list and builds both the CREATE TABLE and one prepared INSERT
 * from it. Each row's values are bound by position, so the value list must follow the column list
 * exactly.
 */
#include "CatalogueWriter.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace zarnik::test {

namespace {

// One fan table: the columns both tables share, then the prices and flags of its kind, then the
// 80 curve cells.
bool writeTable(QSqlDatabase &db, const QString &table, bool smoke, const std::vector<FanRecord> &rows)
{
    // The general table gets 18 + 4 + 80 = 102 columns and the smoke table 18 + 6 + 80 = 104; the
    // values list built below must keep this order.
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
        // Every name is double-quoted because the curve columns "1" to "80" start with a digit and
        // cannot be bare SQLite identifiers.
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    QSqlQuery q(db);
    // No column types are given, which SQLite accepts; the CREATE fails, and so does the whole
    // call, if the table already exists.
    if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, quoted.join(QLatin1Char(',')))))
        return false;
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    // An empty optional is bound as a null QVariant, so it is stored as SQL NULL rather than 0.
    auto opt = [](const std::optional<double> &v) { return v ? QVariant(*v) : QVariant(); };
    for (const FanRecord &r : rows) {
        // An empty A or B is stored as NULL, and other text goes through toInt; LogMarks is always
        // 0 and MarksPosition always NULL.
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
        // Cells are read from index 1 to 80, so cells[i] lands in the column named i.
        for (int i = 1; i <= 80; ++i)
            values << opt(r.cells[i]);
        // Binding is by position: value i goes to column i of the INSERT.
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        // The first failing row stops the loop; rows inserted before it stay in the open
        // transaction.
        if (!q.exec())
            return false;
    }
    return true;
}

} // namespace

bool WriteCatalogue(const QString &path, const std::vector<FanRecord> &general,
                    const std::vector<FanRecord> &smoke, const QStringList &moreStatements)
{
    // Stays false when the file cannot be opened.
    bool ok = false;
    {
        // The connection has a name of its own, so the program's default connection is not
        // touched. The inner block destroys db and the query before removeDatabase, which expects
        // no live handles.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("catalogue_writer"));
        db.setDatabaseName(path);
        if (db.open()) {
            // commit is called whether or not ok is true.
            db.transaction();
            ok = writeTable(db, QStringLiteral("razmkvm"), false, general) &&
                 writeTable(db, QStringLiteral("razmkvmsmk"), true, smoke);
            QSqlQuery q(db);
            for (const QString &statement : moreStatements)
                ok = ok && q.exec(statement);
            db.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("catalogue_writer"));
    return ok;
}

} // namespace zarnik::test
