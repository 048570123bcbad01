#include "catalogue/WorkingTables.h"

#include "catalogue/SqlValues.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>

namespace zarnik {

using namespace sqlvalues;

namespace {

std::atomic<int> g_connectionCounter{0};

QString nextConnectionName()
{
    return QStringLiteral("zarnik_working_%1").arg(++g_connectionCounter);
}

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

QString tableNameOf(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

enum class FieldType { Logical, Integer, Real, Text };

FieldType fieldType(const QString &field)
{
    static const QStringList logical = {"AutoName", "Krugl",       "Krysh",       "Podpor",     "Fazkol",
                                        "Davlen",   "Stoikost300", "Stoikost400", "Stoikost600"};
    static const QStringList integer = {"D", "N", "A", "B", "Polus"};
    static const QStringList text = {"Name", "ManualName", "Ny"};
    if (logical.contains(field))
        return FieldType::Logical;
    if (integer.contains(field))
        return FieldType::Integer;
    if (text.contains(field))
        return FieldType::Text;
    return FieldType::Real;
}

QString sqlType(FieldType type)
{
    return type == FieldType::Real   ? QStringLiteral("REAL")
           : type == FieldType::Text ? QStringLiteral("TEXT")
                                     : QStringLiteral("INTEGER");
}

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant numberOrNull(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// A and B are integer columns held as text in the record: store a number when the text is one,
// the text itself otherwise (nothing is lost), NULL when empty.
QVariant sizeValue(const QString &text)
{
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    return ok ? QVariant(number) : QVariant(text);
}

// Removes a working file together with the journal files SQLite may have left beside it after an
// interrupted run, so nothing of the previous run stays in the folder.
bool removeWorkingFile(const QString &path)
{
    for (const QString &suffix :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString file = path + suffix;
        if (QFileInfo::exists(file) && !QFile::remove(file))
            return false;
    }
    return !QFileInfo::exists(path);
}

// A read-only connection to a working table for the lifetime of the object.
class ReadConnection
{
public:
    explicit ReadConnection(const QString &path) : m_name(nextConnectionName())
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    ~ReadConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase &db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

QString readFailure(const QString &path, const QString &detail)
{
    return QStringLiteral("Не удается прочитать рабочую таблицу: %1\n%2")
        .arg(QDir::toNativeSeparators(path), detail);
}

// Opens the table and runs `sql` (the table name goes in as %1); empty with *error set on failure.
std::unique_ptr<QSqlQuery> openAndQuery(ReadConnection &connection, const QString &path, const QString &sql,
                                        const QVariantList &bindings, QString *error)
{
    if (!QFileInfo(path).isFile()) {
        setError(error, readFailure(path, QStringLiteral("Файл не найден.")));
        return nullptr;
    }
    if (!connection.db().isOpen() && !connection.db().open()) {
        setError(error, readFailure(path, connection.db().lastError().text()));
        return nullptr;
    }
    auto query = std::make_unique<QSqlQuery>(connection.db());
    query->setForwardOnly(true);
    if (!query->prepare(sql.arg(quoted(tableNameOf(path))))) {
        setError(error, readFailure(path, query->lastError().text()));
        return nullptr;
    }
    for (int i = 0; i < bindings.size(); ++i)
        query->bindValue(i, bindings[i]);
    if (!query->exec()) {
        setError(error, readFailure(path, query->lastError().text()));
        return nullptr;
    }
    return query;
}

} // namespace

QStringList WorkingTableFields(WorkingLayout layout)
{
    QStringList numbered;
    for (int i = 1; i <= 80; ++i)
        numbered.append(QString::number(i));
    switch (layout) {
    case WorkingLayout::Smoke:
        return QStringList{"Num",      "AutoName",  "Name",       "ManualName", "D",
                           "Money300", "Money400",  "Money600",   "N",          "A",
                           "B",        "Lpa_Input", "Lpa_Output", "Lpa_Arround"} +
               numbered + QStringList{"Polus",       "Fazkol",      "Davlen", "Stoikost300",
                                      "Stoikost400", "Stoikost600", "Massa",  "Ny"};
    case WorkingLayout::Modular:
        return QStringList{"Num", "AutoName", "Name", "ManualName", "D",          "Money",      "N",
                           "A",   "Krugl",    "B",    "Lpa_Input",  "Lpa_Output", "Lpa_Arround"} +
               numbered + QStringList{"Polus", "Fazkol", "Davlen", "Dlina", "Massa", "Ny"};
    case WorkingLayout::General:
    default:
        return QStringList{"Num",    "AutoName", "Name",      "ManualName", "D",
                           "Money",  "N",        "A",         "Krugl",      "Krysh",
                           "Podpor", "B",        "Lpa_Input", "Lpa_Output", "Lpa_Arround"} +
               numbered + QStringList{"Polus", "Fazkol", "Davlen", "Massa", "Ny"};
    }
}

WorkingTable::WorkingTable(WorkingLayout layout, const QString &fileName)
    : m_layout(layout), m_path(WorkFolder::filePath(fileName)), m_table(tableNameOf(fileName)),
      m_connection(nextConnectionName()), m_fields(WorkingTableFields(layout))
{
    m_fields.removeFirst(); // Num is numbered by the table itself
}

WorkingTable::~WorkingTable()
{
    release();
}

void WorkingTable::release()
{
    m_insert.reset();
    if (QSqlDatabase::contains(m_connection)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            if (m_inTransaction)
                db.rollback();
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
    m_inTransaction = false;
}

bool WorkingTable::create(QString *error)
{
    release();
    const QString failure =
        QStringLiteral("Не удается создать рабочую таблицу: %1").arg(QDir::toNativeSeparators(m_path));
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        setError(error,
                 failure + QStringLiteral("\nНет доступа к папке %1.").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    if (!removeWorkingFile(m_path)) {
        setError(error,
                 failure + QStringLiteral("\nПрежний файл занят другой программой или защищен от записи."));
        return false;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    if (!db.open()) {
        setError(error, failure + QLatin1Char('\n') + db.lastError().text());
        return false;
    }
    QStringList definitions{QStringLiteral("\"Num\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL")};
    for (const QString &field : m_fields)
        definitions.append(quoted(field) + QLatin1Char(' ') + sqlType(fieldType(field)));
    QSqlQuery query(db);
    // A working table is rebuilt by every run, so waiting for the disk on each commit buys nothing:
    // after a crash the next run replaces the file anyway.
    query.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    query.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    if (!query.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                        .arg(quoted(m_table), definitions.join(QStringLiteral(", ")))) ||
        !query.exec(QStringLiteral("CREATE INDEX \"Name_D_N\" ON %1 (\"Name\" COLLATE NOCASE, \"D\", \"N\")")
                        .arg(quoted(m_table)))) {
        setError(error, failure + QLatin1Char('\n') + query.lastError().text());
        return false;
    }
    return true;
}

bool WorkingTable::begin(QString *error)
{
    const QString failure =
        QStringLiteral("Ошибка записи в рабочую таблицу: %1").arg(QDir::toNativeSeparators(m_path));
    if (!QSqlDatabase::contains(m_connection)) {
        setError(error, failure + QStringLiteral("\nТаблица не создана."));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!m_inTransaction) {
        if (!db.transaction()) {
            setError(error, failure + QLatin1Char('\n') + db.lastError().text());
            return false;
        }
        m_inTransaction = true;
    }
    QStringList names, placeholders;
    for (const QString &field : m_fields) {
        names.append(quoted(field));
        placeholders.append(QStringLiteral("?"));
    }
    m_insert = std::make_unique<QSqlQuery>(db);
    if (!m_insert->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoted(m_table), names.join(QStringLiteral(", ")),
                                    placeholders.join(QStringLiteral(", "))))) {
        setError(error, failure + QLatin1Char('\n') + m_insert->lastError().text());
        m_insert.reset();
        return false;
    }
    return true;
}

bool WorkingTable::insertCandidate(const FanRecord &row, QString *error)
{
    return insert(row, SeriesOf(row.Name), nullptr, error);
}

bool WorkingTable::insertAccepted(const FanRecord &row, const QString &displayedName, const FanCurve &curve,
                                  QString *error)
{
    return insert(row, displayedName, &curve, error);
}

bool WorkingTable::insert(const FanRecord &row, const QString &name, const FanCurve *curve, QString *error)
{
    const QString failure =
        QStringLiteral("Ошибка записи в рабочую таблицу: %1").arg(QDir::toNativeSeparators(m_path));
    if (!m_insert) {
        setError(error, failure + QStringLiteral("\nЗапись не начата."));
        return false;
    }
    const bool smoke = m_layout == WorkingLayout::Smoke;
    const int points = curve ? std::clamp(curve->n, 0, FanCurve::kMaxPoints) : 0;
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString &field = m_fields[i];
        QVariant value;
        bool numberedField = false;
        const int column = field.toInt(&numberedField);
        if (numberedField) {
            if (!curve) {
                value = numberOrNull(row.cells[column]);
            } else {
                const int point = (column - 1) % 20 + 1;
                if (point <= points) {
                    const auto &array = column <= 20   ? curve->Q
                                        : column <= 40 ? curve->P
                                        : column <= 60 ? curve->Nw
                                                       : curve->X4;
                    value = array[point];
                }
            }
        } else if (field == QLatin1String("Name")) {
            value = textOrNull(name);
        } else if (field == QLatin1String("AutoName")) {
            value = int(row.AutoName);
        } else if (field == QLatin1String("ManualName")) {
            value = textOrNull(row.ManualName);
        } else if (field == QLatin1String("D")) {
            value = row.D;
        } else if (field == QLatin1String("N")) {
            value = row.N;
        } else if (field == QLatin1String("Polus")) {
            value = row.Polus;
        } else if (field == QLatin1String("A")) {
            value = smoke ? QVariant() : sizeValue(row.A);
        } else if (field == QLatin1String("B")) {
            value = smoke ? QVariant() : sizeValue(row.B);
        } else if (field == QLatin1String("Lpa_Input")) {
            value = smoke ? QVariant() : numberOrNull(row.Lpa_Input);
        } else if (field == QLatin1String("Lpa_Output")) {
            value = smoke ? QVariant() : numberOrNull(row.Lpa_Output);
        } else if (field == QLatin1String("Lpa_Arround")) {
            value = smoke ? QVariant() : numberOrNull(row.Lpa_Arround);
        } else if (field == QLatin1String("Money")) {
            value = row.Money;
        } else if (field == QLatin1String("Money300")) {
            value = row.Money300;
        } else if (field == QLatin1String("Money400")) {
            value = row.Money400;
        } else if (field == QLatin1String("Money600")) {
            value = row.Money600;
        } else if (field == QLatin1String("Krugl")) {
            value = int(row.Krugl);
        } else if (field == QLatin1String("Krysh")) {
            value = int(row.Krysh);
        } else if (field == QLatin1String("Podpor")) {
            value = int(row.Podpor);
        } else if (field == QLatin1String("Fazkol")) {
            value = int(row.Fazkol);
        } else if (field == QLatin1String("Davlen")) {
            value = int(row.Davlen);
        } else if (field == QLatin1String("Stoikost300")) {
            value = int(row.Stoikost300);
        } else if (field == QLatin1String("Stoikost400")) {
            value = int(row.Stoikost400);
        } else if (field == QLatin1String("Stoikost600")) {
            value = int(row.Stoikost600);
        } else if (field == QLatin1String("Massa")) {
            value = numberOrNull(row.Massa);
        } else if (field == QLatin1String("Dlina")) {
            value = numberOrNull(row.Dlina);
        } else if (field == QLatin1String("Ny")) {
            value = textOrNull(row.Ny);
        }
        m_insert->bindValue(i, value);
    }
    if (!m_insert->exec()) {
        setError(error, failure + QLatin1Char('\n') + m_insert->lastError().text());
        return false;
    }
    return true;
}

bool WorkingTable::commit(QString *error)
{
    const QString failure =
        QStringLiteral("Ошибка записи в рабочую таблицу: %1").arg(QDir::toNativeSeparators(m_path));
    m_insert.reset();
    if (!m_inTransaction)
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.commit()) {
        setError(error, failure + QLatin1Char('\n') + db.lastError().text());
        db.rollback();
        m_inTransaction = false;
        return false;
    }
    m_inTransaction = false;
    return true;
}

std::vector<FanRecord> ReadWorkingTable(const QString &path, WorkingLayout layout, QString *error)
{
    Q_UNUSED(layout); // every access is by field name; the layout only tells which fields exist
    std::vector<FanRecord> rows;
    ReadConnection connection(path);
    auto query =
        openAndQuery(connection, path, QStringLiteral("SELECT * FROM %1 ORDER BY \"Num\""), {}, error);
    if (!query)
        return rows;
    const FieldIndex index(query->record());
    while (query->next())
        rows.push_back(ReadRecord(index, *query));
    return rows;
}

std::optional<FanRecord> FindAcceptedFan(const QString &path, WorkingLayout layout, const QString &name,
                                         QString *error)
{
    Q_UNUSED(layout);
    ReadConnection connection(path);
    // The index answers an exact match; SQLite's NOCASE folds only Latin letters, so a name that
    // differs in the case of a Cyrillic letter is found by comparing the names here.
    auto query =
        openAndQuery(connection, path, QStringLiteral("SELECT * FROM %1 WHERE \"Name\" = ? ORDER BY \"Num\""),
                     {name}, error);
    if (!query)
        return std::nullopt;
    if (query->next())
        return ReadRecord(FieldIndex(query->record()), query->record());
    query = openAndQuery(connection, path, QStringLiteral("SELECT * FROM %1 ORDER BY \"Num\""), {}, error);
    if (!query)
        return std::nullopt;
    const FieldIndex index(query->record());
    const QString wanted = name.trimmed();
    while (query->next()) {
        if (Text(index.value(query->record(), QStringLiteral("Name"))).compare(wanted, Qt::CaseInsensitive) ==
            0)
            return ReadRecord(index, query->record());
    }
    return std::nullopt;
}

} // namespace zarnik
