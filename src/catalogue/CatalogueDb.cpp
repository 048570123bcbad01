#include "catalogue/CatalogueDb.h"

#include "catalogue/SqlValues.h"
#include "catalogue/SqliteHandle.h"
#include "platform/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <sqlite3.h>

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

QString cataloguePath(const QSqlDatabase &db)
{
    return QDir::toNativeSeparators(db.databaseName());
}

QString readError(const QSqlDatabase &db, FanFamily kind, const QString &cause)
{
    return QStringLiteral("Ошибка чтения каталога вентиляторов %1 (таблица %2):\n%3")
        .arg(cataloguePath(db), CatalogueTableName(kind), cause);
}

// The family's table must be a real table of the catalogue: a view or a temporary table of that
// name is not the manufacturer's data.
bool checkTable(const QSqlDatabase &db, FanFamily kind, QString *error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT type FROM sqlite_master WHERE lower(name) = lower(?)"))) {
        setError(error, readError(db, kind, query.lastError().text()));
        return false;
    }
    query.bindValue(0, CatalogueTableName(kind));
    if (!query.exec()) {
        setError(error, readError(db, kind, query.lastError().text()));
        return false;
    }
    bool table = false;
    while (query.next())
        table = table || query.value(0).toString() == QLatin1String("table");
    if (!table) {
        setError(error,
                 readError(db, kind, QStringLiteral("Таблица %1 не найдена.").arg(CatalogueTableName(kind))));
        return false;
    }
    return true;
}

bool runQuery(const QSqlDatabase &db, QSqlQuery &query, const QString &sql, FanFamily kind, QString *error)
{
    if (!checkTable(db, kind, error))
        return false;
    query.setForwardOnly(true);
    if (query.exec(sql))
        return true;
    setError(error, readError(db, kind, query.lastError().text()));
    return false;
}

// The columns without which no fan of the table can be named, filtered or given its curve. The
// other columns are shown only; a table without them shows those cells empty.
QStringList requiredColumns(FanFamily kind)
{
    QStringList columns = {QStringLiteral("Name"),  QStringLiteral("AutoName"), QStringLiteral("ManualName"),
                           QStringLiteral("D"),     QStringLiteral("Polus"),    QStringLiteral("Fazkol"),
                           QStringLiteral("Davlen")};
    if (IsSmoke(kind))
        columns << QStringLiteral("Stoikost300") << QStringLiteral("Stoikost400")
                << QStringLiteral("Stoikost600");
    for (int i = 1; i <= 80; ++i)
        columns << CellColumn(i);
    return columns;
}

// Distinct values of one column as texts, in numeric order (texts that are not numbers last, in
// text order).
QStringList distinctValues(const QSqlDatabase &db, FanFamily kind, const QString &column, QString *error)
{
    // SQLite reads a double-quoted name that is no column as a text literal: a table without the
    // column would list the column's name as its only value.
    if (!checkTable(db, kind, error))
        return {};
    if (!db.record(CatalogueTableName(kind)).contains(column)) {
        setError(error, readError(db, kind, QStringLiteral("В таблице нет столбца %1.").arg(column)));
        return {};
    }
    QSqlQuery query(db);
    if (!runQuery(db, query,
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

// The required columns must all be there; the message names every one that is not.
bool checkColumns(const QSqlDatabase &db, FanFamily kind, const FieldIndex &index, QString *error)
{
    QStringList missing;
    for (const QString &column : requiredColumns(kind)) {
        if (index.position(column) < 0)
            missing << column;
    }
    if (missing.isEmpty())
        return true;
    setError(
        error,
        readError(db, kind,
                  QStringLiteral("В таблице нет столбцов: %1.").arg(missing.join(QStringLiteral(", ")))));
    return false;
}

QVariant argumentValue(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    default:
        return QVariant(QString(static_cast<const QChar *>(sqlite3_value_text16(value)),
                                sqlite3_value_bytes16(value) / qsizetype(sizeof(QChar))));
    }
}

struct StatementDeleter
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The rows a read wants, told SQLite by name so that it hands over only those: every other row
// costs the reading of its name.
struct NameFilter
{
    const std::function<bool(const QString &name)> *wanted = nullptr;
    qint64 rows = 0;
    qint64 maxRows = 0;
    bool tooMany = false;
};

const char kNameFilterFunction[] = "zarnik_wanted_name";

void nameFilter(sqlite3_context *context, int, sqlite3_value **arguments)
{
    auto *filter = static_cast<NameFilter *>(sqlite3_user_data(context));
    if (++filter->rows > filter->maxRows) {
        filter->tooMany = true;
        sqlite3_result_error(context, "too many rows", -1);
        return;
    }
    sqlite3_result_int(context, (*filter->wanted)(Text(argumentValue(arguments[0]))) ? 1 : 0);
}

// The filter function exists on the shared catalogue connection only while a read runs.
class NameFilterRegistration
{
public:
    NameFilterRegistration(sqlite3 *handle, NameFilter *filter) : m_handle(handle)
    {
        m_ok = sqlite3_create_function_v2(handle, kNameFilterFunction, 1, SQLITE_UTF8, filter, nameFilter,
                                          nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~NameFilterRegistration()
    {
        sqlite3_create_function_v2(m_handle, kNameFilterFunction, 1, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    }
    bool ok() const { return m_ok; }

private:
    sqlite3 *m_handle;
    bool m_ok = false;
};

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

std::vector<FanRecord> ReadCatalogue(const QSqlDatabase &db, FanFamily kind, QString *error, int maxRows)
{
    std::vector<FanRecord> rows;
    QSqlQuery query(db);
    if (!runQuery(db, query,
                  QStringLiteral("SELECT rowid AS zarnik_rowid, * FROM %1 ORDER BY rowid")
                      .arg(quoted(CatalogueTableName(kind))),
                  kind, error))
        return rows;
    const FieldIndex index(query.record());
    if (!checkColumns(db, kind, index, error))
        return rows;
    while (query.next()) {
        if (int(rows.size()) >= maxRows) {
            setError(
                error,
                readError(
                    db, kind,
                    QStringLiteral("В таблице больше %1 строк: такой каталог не читается.").arg(maxRows)));
            rows.clear();
            return rows;
        }
        rows.push_back(ReadRecord(index, query));
    }
    // A read that stops half-way (the file damaged or locked in the middle) ends like the end of the
    // rows; only the query's error tells them apart.
    if (query.lastError().isValid()) {
        setError(error, readError(db, kind, query.lastError().text()));
        rows.clear();
    }
    return rows;
}

CatalogueRows ReadCatalogueRows(const QSqlDatabase &db, FanFamily kind,
                                const std::function<bool(const QString &name)> &wantedName,
                                const std::function<bool(const FanRecord &row)> &keep, QString *error,
                                int maxRows)
{
    CatalogueRows rows;
    sqlite3 *handle = SqliteHandle(db);
    if (!handle) {
        // Not an SQLite connection: the general read, filtered afterwards.
        for (FanRecord &row : ReadCatalogue(db, kind, error, maxRows)) {
            if (wantedName(row.Name) && keep(row))
                rows.append(std::move(row));
        }
        return rows;
    }
    if (!checkTable(db, kind, error))
        return rows;
    auto prepare = [&](const QString &sql, Statement *statement, QString *failure) {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt *prepared = nullptr;
        const int rc = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &prepared, nullptr);
        statement->reset(prepared);
        if (rc == SQLITE_OK)
            return true;
        setError(failure, readError(db, kind, QString::fromUtf8(sqlite3_errmsg(handle))));
        return false;
    };
    const QString select =
        QStringLiteral("SELECT rowid AS zarnik_rowid, * FROM %1").arg(quoted(CatalogueTableName(kind)));
    NameFilter filter;
    filter.wanted = &wantedName;
    filter.maxRows = maxRows;
    NameFilterRegistration registration(handle, &filter);
    if (!registration.ok()) {
        setError(error, readError(db, kind, QString::fromUtf8(sqlite3_errmsg(handle))));
        return rows;
    }
    // The statement names its columns before anything is read. A table without a Name column
    // cannot even be asked for by name: the plain statement then tells which columns are missing.
    Statement statement;
    const QString filtered =
        select + QStringLiteral(" WHERE %1(\"Name\") ORDER BY rowid").arg(QLatin1String(kNameFilterFunction));
    QString filteredFailure;
    const bool prepared = prepare(filtered, &statement, &filteredFailure);
    if (!prepared && !prepare(select, &statement, error))
        return rows;
    QStringList columns;
    for (int i = 0; i < sqlite3_column_count(statement.get()); ++i)
        columns << QString::fromUtf8(sqlite3_column_name(statement.get(), i));
    const FieldIndex index(columns);
    if (!checkColumns(db, kind, index, error))
        return rows;
    if (!prepared) { // every required column is there, yet the statement failed
        setError(error, filteredFailure);
        return rows;
    }
    sqlite3_stmt *s = statement.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        FanRecord row = ReadRecord(index, s);
        if (keep(row))
            rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        setError(
            error,
            filter.tooMany
                ? readError(
                      db, kind,
                      QStringLiteral("В таблице больше %1 строк: такой каталог не читается.").arg(maxRows))
                : readError(db, kind, QString::fromUtf8(sqlite3_errmsg(handle))));
        return CatalogueRows();
    }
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
    if (!runQuery(db, query,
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
