#include "catalogue/CatalogueDb.h"

#include "catalogue/SqlValues.h"
#include "platform/DataFolder.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace zarnik {

using namespace sqlvalues;

namespace {

const QString kConnection = QStringLiteral("zarnik_catalogue");

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString quoted(const QString &identifier)
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString readError(FanFamily kind, const QSqlError &sqlError)
{
    return QStringLiteral("Ошибка чтения каталога вентиляторов (таблица %1):\n%2")
        .arg(CatalogueTableName(kind), sqlError.text());
}

bool runQuery(QSqlQuery &query, const QString &sql, FanFamily kind, QString *error)
{
    query.setForwardOnly(true);
    if (query.exec(sql))
        return true;
    setError(error, readError(kind, query.lastError()));
    return false;
}

// Distinct values of one column as texts, in numeric order (texts that are not numbers last, in
// text order).
QStringList distinctValues(const QSqlDatabase &db, FanFamily kind, const QString &column, QString *error)
{
    QSqlQuery query(db);
    if (!runQuery(query,
                  QStringLiteral("SELECT DISTINCT %1 FROM %2")
                      .arg(quoted(column), quoted(CatalogueTableName(kind))),
                  kind, error))
        return {};
    QStringList texts;
    QSet<QString> seen;
    while (query.next()) {
        const QString text = Text(query.value(0));
        if (text.isEmpty() || seen.contains(text))
            continue;
        seen.insert(text);
        texts.append(text);
    }
    std::sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) {
        const auto na = Number(a), nb = Number(b);
        if (na && nb)
            return *na != *nb ? *na < *nb : a < b;
        if (na.has_value() != nb.has_value())
            return na.has_value();
        return a < b;
    });
    return texts;
}

} // namespace

QSqlDatabase OpenCatalogue(QString *error)
{
    const QString path = DataFolder::cataloguePath();
    const QString failure = QStringLiteral("Не удается открыть каталог вентиляторов: %1").arg(path);
    // SQLite would quietly create an empty database for a missing file; the catalogue must exist.
    if (!QFileInfo(path).isFile()) {
        setError(error, failure);
        return QSqlDatabase();
    }
    QSqlDatabase db = QSqlDatabase::contains(kConnection)
                          ? QSqlDatabase::database(kConnection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    if (db.isOpen() && db.databaseName() == path)
        return db;
    db.close();
    db.setDatabaseName(path);
    if (!db.open()) {
        setError(error, failure + QLatin1Char('\n') + db.lastError().text());
        return QSqlDatabase();
    }
    return db;
}

void CloseCatalogue()
{
    if (!QSqlDatabase::contains(kConnection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(kConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
}

std::vector<FanRecord> ReadCatalogue(const QSqlDatabase &db, FanFamily kind, QString *error)
{
    std::vector<FanRecord> rows;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!runQuery(query,
                  QStringLiteral("SELECT rowid AS zarnik_rowid, * FROM %1 ORDER BY rowid")
                      .arg(quoted(CatalogueTableName(kind))),
                  kind, error))
        return rows;
    const FieldIndex index(query.record());
    while (query.next())
        rows.push_back(ReadRecord(index, query));
    return rows;
}

bool SeriesFilterAccepts(SeriesFilter filter, const QString &name)
{
    if (filter == SeriesFilter::All)
        return true;
    const QString trimmed = name.trimmed();
    auto startsWith = [&](const QString &prefix) { return trimmed.startsWith(prefix, Qt::CaseInsensitive); };
    const bool ductOrRoof = startsWith(QStringLiteral("ТН")) || startsWith(QStringLiteral("ГОМС"));
    if (filter == SeriesFilter::GeneralPurpose)
        return ductOrRoof || startsWith(QStringLiteral("ЛР-40-15"));
    return !ductOrRoof;
}

std::vector<SeriesEntry> ListSeries(const QSqlDatabase &db, FanFamily kind, SeriesFilter filter,
                                    QString *error)
{
    std::vector<SeriesEntry> entries;
    QSqlQuery query(db);
    // Name order, then table order: the first row of a series is the first row of its smallest
    // name, and that row's pressure kind decides the tab the series is listed in.
    if (!runQuery(query,
                  QStringLiteral("SELECT Name, Davlen FROM %1 ORDER BY Name, rowid")
                      .arg(quoted(CatalogueTableName(kind))),
                  kind, error))
        return entries;
    QSet<QString> seen;
    while (query.next()) {
        const QString name = Text(query.value(0));
        if (!SeriesFilterAccepts(filter, name))
            continue;
        const QString series = SeriesOf(name);
        if (series.isEmpty() || seen.contains(series))
            continue;
        seen.insert(series);
        entries.push_back({series, Logical(query.value(1))});
    }
    return entries;
}

QStringList ListSizes(const QSqlDatabase &db, FanFamily kind, QString *error)
{
    return distinctValues(db, kind, QStringLiteral("A"), error);
}

QStringList ListDiameters(const QSqlDatabase &db, FanFamily kind, QString *error)
{
    return distinctValues(db, kind, QStringLiteral("D"), error);
}

} // namespace zarnik
