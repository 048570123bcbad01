/*
 * Writes and reads the working table Elements.db, the unit's element rows with their installation
 * positions. WriteElementsTable has writeRows fill a staging file: it creates the table, opens one
 * transaction and runs one prepared insert per element, with texts cut to the field capacities and
 * a position from ElementPosition. Only a complete staging file is published over Elements.db, so
 * a failed write leaves the previous table in place. ReadElementsTable returns the rows in Num
 * order. ElementPosition looks its answer up in a fixed rank list through RankedPosition, where
 * the first matching rank wins.
 */
#include "modular/UnitComposition.h"

#include "catalogue/WorkingTables.h"
#include "modular/UnitTableConnection.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <cmath>

namespace zarnik {

namespace {

// The field capacities of the table: longer texts are stored cut, as the table holds them.
constexpr int kNameLength = 25, kTypeLength = 15, kModelLength = 25, kDuctLength = 10;

QVariant number(double value)
{
    // NaN and infinite values are stored as NULL, and ReadElementsTable reads NULL back as 0.
    return std::isfinite(value) ? QVariant(value) : QVariant();
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool writeRows(const QString &path, const std::vector<UnitElement> &elements, QString *error)
{
    // The message names the published table path rather than the staging file being written.
    const QString failure = QStringLiteral("Ошибка записи в рабочую таблицу: %1")
                                .arg(QDir::toNativeSeparators(ElementsTablePath()));
    UnitTableConnection connection(path, false);
    QSqlDatabase &db = connection.db();
    if (!db.open()) {
        setError(error, failure + QLatin1Char('\n') + db.lastError().text());
        return false;
    }
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    // There is no IF NOT EXISTS, so this fails on a file that already holds an Elements table;
    // writeRows expects the fresh staging file that WriteElementsTable passes.
    if (!query.exec(QStringLiteral(
            "CREATE TABLE \"Elements\" (\"Num\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, \"NAME\" TEXT, "
            "\"Tip\" TEXT, \"Model\" TEXT, \"Soprotivl\" REAL, \"Dlina\" REAL, \"Sechenie\" TEXT, "
            "\"Stoimost\" INTEGER, \"Kolich\" INTEGER, \"PoryadokNum\" INTEGER)"))) {
        setError(error, failure + QLatin1Char('\n') + query.lastError().text());
        return false;
    }
    // All inserts go into one transaction, so the staging table ends up with either every element
    // or, after a rollback, none.
    if (!db.transaction()) {
        setError(error, failure + QLatin1Char('\n') + db.lastError().text());
        return false;
    }
    QSqlQuery insert(db);
    if (!insert.prepare(
            QStringLiteral("INSERT INTO \"Elements\" (\"NAME\", \"Tip\", \"Model\", \"Soprotivl\", "
                           "\"Dlina\", \"Sechenie\", \"Stoimost\", \"Kolich\", \"PoryadokNum\") "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
        setError(error, failure + QLatin1Char('\n') + insert.lastError().text());
        db.rollback();
        return false;
    }
    for (const UnitElement &e : elements) {
        insert.bindValue(0, e.name.left(kNameLength));
        insert.bindValue(1, e.type.left(kTypeLength));
        insert.bindValue(2, e.model.left(kModelLength));
        insert.bindValue(3, number(e.resistance));
        insert.bindValue(4, number(e.length));
        insert.bindValue(5, e.duct.left(kDuctLength));
        insert.bindValue(6, e.price);
        insert.bindValue(7, e.count);
        // The position is that of the stored (cut) texts, as a later reader of the table sees them.
        insert.bindValue(8, ElementPosition(e.name.left(kNameLength), e.type.left(kTypeLength)));
        if (!insert.exec()) {
            setError(error, failure + QLatin1Char('\n') + insert.lastError().text());
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        setError(error, failure + QLatin1Char('\n') + db.lastError().text());
        return false;
    }
    return true;
}

} // namespace

int RankedPosition(const std::vector<ElementRank> &ranks, const QString &name, const QString &type)
{
    // Only the element's texts are trimmed; the rank names and types are compared as written.
    // Ranks are tried in order and the first match returns, so an empty-type rank would shadow any
    // later typed rank of the same name.
    const QString n = name.trimmed(), t = type.trimmed();
    for (const ElementRank &rank : ranks) {
        if (n == rank.name && (rank.type.isEmpty() || t == rank.type))
            return rank.position;
    }
    return 0;
}

int ElementPosition(const QString &name, const QString &type)
{
    using namespace ElementName;
    // The list is built once, on first call. Example: ("Фильтр", "Карманный") gives 5, ("Клапан ",
    // "Воздушный") trims to a match and gives 3, and ("Фильтр", "Рулонный") matches neither filter
    // rank and gives 0.
    static const std::vector<ElementRank> installation = {
        {Louvre, {}, 1},
        {Damper, QStringLiteral("Обратный"), 2},
        {Damper, QStringLiteral("Воздушный"), 3},
        {Damper, QStringLiteral("Смесительный"), 6},
        {Filter, QStringLiteral("Панельный"), 4},
        {Filter, QStringLiteral("Карманный"), 5},
        {Fan, {}, 7},
        {Heater, {}, 8},
        {Cooler, {}, 9},
        {Silencer, {}, 10},
        {Insert, {}, 11},
        {CondenserUnit, {}, 12},
    };
    return RankedPosition(installation, name, type);
}

int HeaterKindOf(bool heaterWritten, double waterFlow)
{
    if (!heaterWritten)
        return 0;
    // Zero, negative or NaN water flow all fail the comparison, so a written heater without
    // positive flow counts as electric (2).
    return waterFlow > 0 ? 1 : 2;
}

QString ElementsTablePath()
{
    return WorkFolder::filePath(QStringLiteral("Elements.db"));
}

bool WriteElementsTable(const UnitComposition &composition, QString *error)
{
    const QString path = ElementsTablePath();
    // An empty path means no staging file could be made, and Elements.db is left untouched.
    const QString staging = CreateStagingFile(path, error);
    if (staging.isEmpty())
        return false;
    // Short-circuit order: the table is published only after every row is written. Either failure
    // removes the staging file.
    if (!writeRows(staging, composition.elements, error) || !PublishStagingFile(staging, path, error)) {
        RemoveWorkingFile(staging);
        return false;
    }
    return true;
}

std::vector<StoredElement> ReadElementsTable(QString *error)
{
    std::vector<StoredElement> rows;
    const QString path = ElementsTablePath();
    const QString failure =
        QStringLiteral("Не удается прочитать рабочую таблицу: %1").arg(QDir::toNativeSeparators(path));
    // A missing file is reported with its own message before any connection is opened.
    if (!QFileInfo(path).isFile()) {
        setError(error, failure + QStringLiteral("\nФайл не найден."));
        return rows;
    }
    UnitTableConnection connection(path, true);
    if (!connection.db().open()) {
        setError(error, failure + QLatin1Char('\n') + connection.db().lastError().text());
        return rows;
    }
    QSqlQuery query(connection.db());
    query.setForwardOnly(true);
    // Num autoincrements in a fresh table, so Num order is the order writeRows inserted the
    // elements.
    if (!query.exec(
            QStringLiteral("SELECT \"Num\", \"NAME\", \"Tip\", \"Model\", \"Soprotivl\", \"Dlina\", "
                           "\"Sechenie\", \"Stoimost\", \"Kolich\", \"PoryadokNum\" FROM \"Elements\" "
                           "ORDER BY \"Num\""))) {
        setError(error, failure + QLatin1Char('\n') + query.lastError().text());
        return rows;
    }
    while (query.next()) {
        StoredElement s;
        s.num = query.value(0).toInt();
        s.element.name = query.value(1).toString();
        s.element.type = query.value(2).toString();
        s.element.model = query.value(3).toString();
        s.element.resistance = query.value(4).toDouble();
        s.element.length = query.value(5).toDouble();
        s.element.duct = query.value(6).toString();
        s.element.price = query.value(7).toLongLong();
        s.element.count = query.value(8).toInt();
        // A NULL position reads back as 0, the same as an unranked element.
        s.position = query.value(9).toInt();
        rows.push_back(std::move(s));
    }
    return rows;
}

} // namespace zarnik
