/*
 * Writes the unit's summary rows into a working SQLite table, reads them back in scheme order and
 * stores a reordered list as new positions. Writing goes into a staging file first, which is
 * published at the table path only after every row is committed. A start position for each row
 * comes from its name and type. ReadCondenserUnit separately reads one condensing unit from the
 * catalogue's KKB table, formatting numbers for display.
 */
#include "modular/SchemeTable.h"

#include "catalogue/CatalogueDb.h"
#include "catalogue/SqlValues.h"
#include "catalogue/WorkingTables.h"
#include "common/NumberFormat.h"
#include "modular/ElementOrder.h"
#include "modular/UnitTableConnection.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace zarnik {

namespace {

// Callers may pass a null error pointer to ignore the message.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString writeFailure()
{
    return QStringLiteral("Ошибка записи в рабочую таблицу: %1")
        .arg(QDir::toNativeSeparators(SchemeTablePath()));
}

// The table is created here, so the target must be a fresh file. All rows go into one transaction,
// and any failed insert rolls it back so none stays.
bool writeRows(const QString &path, const std::vector<UnitSummaryRow> &rows, QString *error)
{
    UnitTableConnection connection(path, false);
    QSqlDatabase &db = connection.db();
    if (!db.open()) {
        setError(error, writeFailure() + QLatin1Char('\n') + db.lastError().text());
        return false;
    }
    QSqlQuery query(db);
    // The journal-mode result is not checked; a failure there does not stop the write.
    query.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    if (!query.exec(QStringLiteral(
            "CREATE TABLE \"RepRrSst\" (\"Num\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, \"NAME\" TEXT, "
            "\"Tip\" TEXT, \"Model\" TEXT, \"Dlina\" TEXT, \"Sechenie\" TEXT, \"Stoimost\" TEXT, "
            "\"Kolich\" TEXT, \"PoryadokNum\" INTEGER)")) ||
        !db.transaction()) {
        setError(error, writeFailure() + QLatin1Char('\n') + query.lastError().text());
        return false;
    }
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO \"RepRrSst\" (\"NAME\", \"Tip\", \"Model\", \"Dlina\", "
                                  "\"Sechenie\", \"Stoimost\", \"Kolich\", \"PoryadokNum\") "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // Field capacities of the table: NAME 25, Tip 15, Model 25, Dlina 15, Sechenie 10, Stoimost 15,
    // Kolich 15.
    for (const UnitSummaryRow &r : rows) {
        insert.bindValue(0, r.name.left(25));
        insert.bindValue(1, r.type.left(15));
        insert.bindValue(2, r.model.left(25));
        insert.bindValue(3, r.length.left(15));
        insert.bindValue(4, r.duct.left(10));
        insert.bindValue(5, r.price.left(15));
        insert.bindValue(6, r.count.left(15));
        // The position is computed from the truncated name and type, which are the values actually
        // stored.
        insert.bindValue(7, SchemeStartPosition(r.name.left(25), r.type.left(15)));
        if (!insert.exec()) {
            setError(error, writeFailure() + QLatin1Char('\n') + insert.lastError().text());
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        setError(error, writeFailure() + QLatin1Char('\n') + db.lastError().text());
        return false;
    }
    return true;
}

} // namespace

int SchemeStartPosition(const QString &name, const QString &type)
{
    using namespace ElementName;
    // Dampers and filters get a rank per type and the other elements one rank each; RankedPosition
    // picks the rank for the given name and type.
    static const std::vector<ElementRank> scheme = {
        {Damper, QStringLiteral("Обратный"), 2},
        {Damper, QStringLiteral("Воздушный"), 3},
        {Damper, QStringLiteral("Смесительный"), 7},
        {Filter, QStringLiteral("Панельный"), 4},
        {Filter, QStringLiteral("Карманный"), 5},
        {Filter, QStringLiteral("Карманный засор"), 6},
        {Fan, {}, 8},
        {Heater, {}, 9},
        {Cooler, {}, 10},
        {Silencer, {}, 11},
        {Insert, {}, 12},
        {CondenserUnit, {}, 13},
    };
    return RankedPosition(scheme, name, type);
}

QString SchemeTablePath()
{
    return WorkFolder::filePath(QStringLiteral("RepRrSst.db"));
}

bool WriteSchemeTable(const std::vector<UnitSummaryRow> &rows, QString *error)
{
    const QString path = SchemeTablePath();
    // An empty staging path means the staging file could not be made; the error is already set.
    const QString staging = CreateStagingFile(path, error);
    if (staging.isEmpty())
        return false;
    // A failed write or publish deletes the staging file, so no partial file is left behind.
    if (!writeRows(staging, rows, error) || !PublishStagingFile(staging, path, error)) {
        RemoveWorkingFile(staging);
        return false;
    }
    return true;
}

std::vector<SchemeRecord> ReadSchemeTable(QString *error)
{
    std::vector<SchemeRecord> records;
    const QString path = SchemeTablePath();
    const QString failure =
        QStringLiteral("Не удается прочитать рабочую таблицу: %1").arg(QDir::toNativeSeparators(path));
    // A missing file returns no records with an error. An empty table also returns none, so
    // callers must check the error to tell the two apart.
    if (!QFileInfo(path).isFile()) {
        setError(error, failure + QStringLiteral("\nФайл не найден."));
        return records;
    }
    UnitTableConnection connection(path, true);
    QSqlQuery query(connection.db());
    query.setForwardOnly(true);
    if (!connection.db().open() ||
        !query.exec(QStringLiteral("SELECT \"Num\", \"NAME\", \"Tip\", \"Model\", \"Dlina\", \"Sechenie\", "
                                   "\"Stoimost\", \"Kolich\", \"PoryadokNum\" FROM \"RepRrSst\" "
                                   "ORDER BY \"PoryadokNum\", \"Num\""))) {
        const QString cause =
            connection.db().isOpen() ? query.lastError().text() : connection.db().lastError().text();
        setError(error, failure + QLatin1Char('\n') + cause);
        return records;
    }
    while (query.next()) {
        SchemeRecord r;
        r.num = query.value(0).toInt();
        r.name = query.value(1).toString();
        r.type = query.value(2).toString();
        r.model = query.value(3).toString();
        r.length = query.value(4).toString();
        r.duct = query.value(5).toString();
        r.price = query.value(6).toString();
        r.count = query.value(7).toString();
        r.position = query.value(8).toInt();
        records.push_back(std::move(r));
    }
    return records;
}

// Each item's list position, counted from 1, becomes its position. Rows are matched on name, type
// and model, so an item matching no row changes nothing, and rows sharing all three get the same
// position. The single transaction makes it all or nothing.
bool StoreSchemeOrder(const QStringList &items, QString *error)
{
    UnitTableConnection connection(SchemeTablePath(), false);
    QSqlDatabase &db = connection.db();
    // The table file must already exist; nothing is written otherwise.
    if (!QFileInfo(SchemeTablePath()).isFile() || !db.open() || !db.transaction()) {
        setError(error, writeFailure() + QLatin1Char('\n') + db.lastError().text());
        return false;
    }
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE \"RepRrSst\" SET \"PoryadokNum\" = ? WHERE \"NAME\" = ? AND "
                                  "\"Tip\" = ? AND \"Model\" = ?"));
    for (int i = 0; i < items.size(); ++i) {
        const SchemeItem item = SchemeItem::parse(items[i]);
        update.bindValue(0, i + 1);
        update.bindValue(1, item.name);
        update.bindValue(2, item.type);
        update.bindValue(3, item.model);
        if (!update.exec()) {
            setError(error, writeFailure() + QLatin1Char('\n') + update.lastError().text());
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        setError(error, writeFailure() + QLatin1Char('\n') + db.lastError().text());
        return false;
    }
    return true;
}

std::optional<CondenserUnitData> ReadCondenserUnit(const QString &model, QString *error)
{
    using namespace sqlvalues;
    QString failure;
    QSqlDatabase db = OpenCatalogue(&failure);
    if (!db.isValid() || !db.isOpen()) {
        setError(error, failure);
        return std::nullopt;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT * FROM \"KKB\" WHERE \"NAME\" = ?"))) {
        setError(error, QStringLiteral("Ошибка чтения таблицы KKB каталога %1:\n%2")
                            .arg(QDir::toNativeSeparators(db.databaseName()), query.lastError().text()));
        return std::nullopt;
    }
    // The model is trimmed before matching the NAME column.
    query.bindValue(0, model.trimmed());
    if (!query.exec()) {
        setError(error, QStringLiteral("Ошибка чтения таблицы KKB каталога %1:\n%2")
                            .arg(QDir::toNativeSeparators(db.databaseName()), query.lastError().text()));
        return std::nullopt;
    }
    // No matching unit returns nothing without setting the error, unlike the failures above.
    if (!query.next())
        return std::nullopt;
    const FieldIndex index(query.record());
    const QSqlRecord record = query.record();
    // Numbers are shown with the user's decimal separator, whatever way the table stores them.
    auto shown = [&](const QString &field) {
        const QVariant value = index.value(record, field);
        const auto number = Number(value);
        // A field that does not read as a number is shown as its text.
        return number ? FormatShortest(*number) : Text(value);
    };
    CondenserUnitData d;
    // Dimensions are always taken as text, never formatted as a number.
    d.dimensions = Text(index.value(record, QStringLiteral("A_B_H")));
    d.power = shown(QStringLiteral("Moschnost"));
    d.coolingPower = shown(QStringLiteral("Moschnost_oxl"));
    d.soundLevel = shown(QStringLiteral("LdBA"));
    d.mass = shown(QStringLiteral("MASSA"));
    return d;
}

} // namespace zarnik
