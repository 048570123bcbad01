#include "catalogue/WorkingTables.h"

#include "catalogue/SqlValues.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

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

// Empty cells and values that are not finite numbers go in as NULL (SQLite would store a NaN as
// NULL anyway; an infinity would be read back as a number).
QVariant numberOrNull(const std::optional<double> &value)
{
    return value && std::isfinite(*value) ? QVariant(*value) : QVariant();
}

QVariant numberOrNull(double value)
{
    return std::isfinite(value) ? QVariant(value) : QVariant();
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

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// Equal values of the same type, told cheaply for the types the working tables bind.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    const int type = a.metaType().id();
    if (type != b.metaType().id())
        return false;
    switch (type) {
    case QMetaType::Int:
        return *static_cast<const int *>(a.constData()) == *static_cast<const int *>(b.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong *>(a.constData()) ==
               *static_cast<const qlonglong *>(b.constData());
    case QMetaType::Double:
        return *static_cast<const double *>(a.constData()) == *static_cast<const double *>(b.constData());
    case QMetaType::QString:
        return *static_cast<const QString *>(a.constData()) == *static_cast<const QString *>(b.constData());
    default:
        return false;
    }
}

// Whether anything has the name: a file, a folder or a symbolic link, even one whose target is
// missing (QFileInfo::exists follows links and says no to those).
bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

const QStringList &journalSuffixes()
{
    static const QStringList suffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                         QStringLiteral("-shm")};
    return suffixes;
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

enum class WorkingTable::Field {
    Cell,
    Name,
    AutoName,
    ManualName,
    D,
    N,
    Polus,
    A,
    B,
    Lpa_Input,
    Lpa_Output,
    Lpa_Arround,
    Money,
    Money300,
    Money400,
    Money600,
    Krugl,
    Krysh,
    Podpor,
    Fazkol,
    Davlen,
    Stoikost300,
    Stoikost400,
    Stoikost600,
    Massa,
    Dlina,
    Ny,
    Unknown
};

WorkingTable::WorkingTable(WorkingLayout layout, const QString &fileName)
    : m_layout(layout), m_path(WorkFolder::filePath(fileName)), m_table(tableNameOf(fileName)),
      m_connection(nextConnectionName()), m_fields(WorkingTableFields(layout))
{
    m_fields.removeFirst(); // Num is numbered by the table itself
    // Which value each field takes is decided here once, not by comparing names for every row.
    static const QHash<QString, Field> named = {
        {"Name", Field::Name},
        {"AutoName", Field::AutoName},
        {"ManualName", Field::ManualName},
        {"D", Field::D},
        {"N", Field::N},
        {"Polus", Field::Polus},
        {"A", Field::A},
        {"B", Field::B},
        {"Lpa_Input", Field::Lpa_Input},
        {"Lpa_Output", Field::Lpa_Output},
        {"Lpa_Arround", Field::Lpa_Arround},
        {"Money", Field::Money},
        {"Money300", Field::Money300},
        {"Money400", Field::Money400},
        {"Money600", Field::Money600},
        {"Krugl", Field::Krugl},
        {"Krysh", Field::Krysh},
        {"Podpor", Field::Podpor},
        {"Fazkol", Field::Fazkol},
        {"Davlen", Field::Davlen},
        {"Stoikost300", Field::Stoikost300},
        {"Stoikost400", Field::Stoikost400},
        {"Stoikost600", Field::Stoikost600},
        {"Massa", Field::Massa},
        {"Dlina", Field::Dlina},
        {"Ny", Field::Ny},
    };
    for (const QString &field : m_fields) {
        bool numbered = false;
        const int column = field.toInt(&numbered);
        m_kinds.append(numbered ? Field::Cell : named.value(field, Field::Unknown));
        m_cellIndex.append(numbered ? column : 0);
    }
}

WorkingTable::~WorkingTable()
{
    release();
    // A table that was never moved into place is of no use to anyone.
    if (!m_stagingPath.isEmpty())
        RemoveWorkingFile(m_stagingPath);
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
    if (!m_stagingPath.isEmpty())
        RemoveWorkingFile(m_stagingPath);
    m_stagingPath.clear();
    m_finished = false;
    const QString failure =
        QStringLiteral("Не удается создать рабочую таблицу: %1").arg(QDir::toNativeSeparators(m_path));
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        setError(error,
                 failure + QStringLiteral("\nНет доступа к папке %1.").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    // The new file gets a name nobody else uses: created here exclusively (an existing name, a
    // symbolic link included, is never opened), then handed to SQLite, which takes an empty file
    // for a new database.
    {
        QTemporaryFile staging(m_path + QStringLiteral(".XXXXXX"));
        staging.setAutoRemove(false);
        if (!staging.open()) {
            setError(error, failure + QLatin1Char('\n') + staging.errorString());
            return false;
        }
        m_stagingPath = staging.fileName();
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_stagingPath);
    if (!db.open()) {
        setError(error, failure + QLatin1Char('\n') + db.lastError().text());
        return false;
    }
    QStringList definitions{QStringLiteral("\"Num\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL")};
    for (const QString &field : m_fields)
        definitions.append(quoted(field) + QLatin1Char(' ') + sqlType(fieldType(field)));
    QSqlQuery query(db);
    // A working table is rebuilt by every run and only moved into place once complete, so waiting
    // for the disk on each commit buys nothing, and no journal file is needed beside it.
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
    m_bound = QVariantList(m_fields.size());
    m_boundCells.assign(m_fields.size(), kNoNumber);
    m_boundValid = false;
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
    if (!m_insert) {
        setError(error, QStringLiteral("Ошибка записи в рабочую таблицу: %1\nЗапись не начата.")
                            .arg(QDir::toNativeSeparators(m_path)));
        return false;
    }
    const bool smoke = m_layout == WorkingLayout::Smoke;
    const int points = curve ? std::clamp(curve->n, 0, FanCurve::kMaxPoints) : 0;
    for (int i = 0; i < m_fields.size(); ++i) {
        QVariant value;
        switch (m_kinds[i]) {
        case Field::Cell: {
            // Most of a row: compared as plain numbers (NaN standing for NULL) before any QVariant.
            const int column = m_cellIndex[i];
            double number = kNoNumber;
            if (!curve) {
                if (row.cells[column] && std::isfinite(*row.cells[column]))
                    number = *row.cells[column];
            } else {
                const int point = (column - 1) % 20 + 1;
                if (point <= points) {
                    const auto &array = column <= 20   ? curve->Q
                                        : column <= 40 ? curve->P
                                        : column <= 60 ? curve->Nw
                                                       : curve->X4;
                    if (std::isfinite(array[point]))
                        number = array[point];
                }
            }
            double &bound = m_boundCells[i];
            const bool same = std::isnan(number) ? std::isnan(bound) : number == bound;
            if (!m_boundValid || !same) {
                m_insert->bindValue(i, std::isnan(number) ? QVariant() : QVariant(number));
                bound = number;
            }
            continue;
        }
        case Field::Name:
            value = textOrNull(name);
            break;
        case Field::AutoName:
            value = int(row.AutoName);
            break;
        case Field::ManualName:
            value = textOrNull(row.ManualName);
            break;
        case Field::D:
            value = row.D;
            break;
        case Field::N:
            value = row.N;
            break;
        case Field::Polus:
            value = row.Polus;
            break;
        case Field::A:
            value = smoke ? QVariant() : sizeValue(row.A);
            break;
        case Field::B:
            value = smoke ? QVariant() : sizeValue(row.B);
            break;
        case Field::Lpa_Input:
            value = smoke ? QVariant() : numberOrNull(row.Lpa_Input);
            break;
        case Field::Lpa_Output:
            value = smoke ? QVariant() : numberOrNull(row.Lpa_Output);
            break;
        case Field::Lpa_Arround:
            value = smoke ? QVariant() : numberOrNull(row.Lpa_Arround);
            break;
        case Field::Money:
            value = numberOrNull(row.Money);
            break;
        case Field::Money300:
            value = numberOrNull(row.Money300);
            break;
        case Field::Money400:
            value = numberOrNull(row.Money400);
            break;
        case Field::Money600:
            value = numberOrNull(row.Money600);
            break;
        case Field::Krugl:
            value = int(row.Krugl);
            break;
        case Field::Krysh:
            value = int(row.Krysh);
            break;
        case Field::Podpor:
            value = int(row.Podpor);
            break;
        case Field::Fazkol:
            value = int(row.Fazkol);
            break;
        case Field::Davlen:
            value = int(row.Davlen);
            break;
        case Field::Stoikost300:
            value = int(row.Stoikost300);
            break;
        case Field::Stoikost400:
            value = int(row.Stoikost400);
            break;
        case Field::Stoikost600:
            value = int(row.Stoikost600);
            break;
        case Field::Massa:
            value = numberOrNull(row.Massa);
            break;
        case Field::Dlina:
            value = numberOrNull(row.Dlina);
            break;
        case Field::Ny:
            value = textOrNull(row.Ny);
            break;
        case Field::Unknown:
            break;
        }
        QVariant &bound = m_bound[i];
        if (!m_boundValid || !sameValue(bound, value)) {
            m_insert->bindValue(i, value);
            bound = std::move(value);
        }
    }
    m_boundValid = true;
    if (!m_insert->exec()) {
        setError(error, QStringLiteral("Ошибка записи в рабочую таблицу: %1\n%2")
                            .arg(QDir::toNativeSeparators(m_path), m_insert->lastError().text()));
        return false;
    }
    return true;
}

bool WorkingTable::finish(QString *error)
{
    const QString failure =
        QStringLiteral("Ошибка записи в рабочую таблицу: %1").arg(QDir::toNativeSeparators(m_path));
    m_insert.reset();
    if (m_stagingPath.isEmpty() || !QSqlDatabase::contains(m_connection)) {
        setError(error, failure + QStringLiteral("\nТаблица не создана."));
        return false;
    }
    if (m_inTransaction) {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (!db.commit()) {
            setError(error, failure + QLatin1Char('\n') + db.lastError().text());
            release();
            return false;
        }
        m_inTransaction = false;
    }
    release();
    m_finished = true;
    return true;
}

bool WorkingTable::publish(QString *error)
{
    const QString failure =
        QStringLiteral("Ошибка записи в рабочую таблицу: %1").arg(QDir::toNativeSeparators(m_path));
    if (!m_finished || m_stagingPath.isEmpty()) {
        setError(error, failure + QStringLiteral("\nТаблица не завершена."));
        return false;
    }
    // Journal files of an earlier, interrupted run beside the working file would be taken for the
    // new file's own by SQLite and rolled into it.
    for (const QString &suffix : journalSuffixes()) {
        const QString journal = m_path + suffix;
        if (nameTaken(journal) && !QFile::remove(journal)) {
            setError(
                error,
                failure +
                    QStringLiteral("\nНе удается удалить файл %1.").arg(QDir::toNativeSeparators(journal)));
            return false;
        }
    }
    // rename() replaces the name itself: a symbolic link is replaced, never written through.
    std::error_code code;
    std::filesystem::rename(nativePath(m_stagingPath), nativePath(m_path), code);
    if (code) {
        setError(error, failure + QLatin1Char('\n') + QString::fromLocal8Bit(code.message()));
        return false;
    }
    m_stagingPath.clear();
    m_finished = false;
    return true;
}

bool WorkingTable::commit(QString *error)
{
    return finish(error) && publish(error);
}

bool PublishWorkingTables(const std::vector<WorkingTable *> &tables, QString *error)
{
    for (WorkingTable *table : tables) {
        if (table->publish(error))
            continue;
        // Better no working tables than a new one beside an old one: the sheets would read a fan of
        // one run with the duty point of another.
        for (WorkingTable *other : tables)
            RemoveWorkingFile(other->path());
        return false;
    }
    return true;
}

bool RemoveWorkingFile(const QString &path)
{
    bool removed = true;
    for (const QString &suffix : QStringList{QString()} + journalSuffixes()) {
        const QString file = path + suffix;
        // QFile::remove unlinks a symbolic link itself.
        if (nameTaken(file) && !QFile::remove(file))
            removed = false;
    }
    return removed && !nameTaken(path);
}

namespace {
int g_lockTimeout = 0;
constexpr int kDefaultLockTimeout = 30000;

QString noFolderAccess(const QString &folder)
{
    return QStringLiteral("Не удается создать рабочие таблицы: нет доступа к папке %1.")
        .arg(QDir::toNativeSeparators(folder));
}
} // namespace

WorkingTablesLock::WorkingTablesLock()
    : m_file(std::make_unique<QLockFile>(WorkFolder::filePath(QStringLiteral("zarnik-tables.lock")))),
      m_folder(WorkFolder::path())
{
    // A lock whose process is gone is taken over at once. One that cannot be read (not written by
    // this program) is taken over once it is older than any run could hold it; Qt's default of 30 s
    // could take the lock from a run still writing a very large catalogue.
    m_file->setStaleLockTime(10 * 60 * 1000);
}

WorkingTablesLock::~WorkingTablesLock() = default;

void WorkingTablesLock::setTimeoutForTests(int milliseconds)
{
    g_lockTimeout = milliseconds;
}

bool WorkingTablesLock::lock(QString *error)
{
    if (!QDir().mkpath(m_folder)) {
        setError(error, noFolderAccess(m_folder));
        return false;
    }
    const int timeout = g_lockTimeout > 0 ? g_lockTimeout : kDefaultLockTimeout;
    if (m_file->tryLock(timeout))
        return true;
    if (m_file->error() == QLockFile::LockFailedError)
        setError(error, QStringLiteral("Рабочие таблицы в папке %1 заняты другим подбором вентиляторов "
                                       "дольше %2 с. Повторите подбор позже.")
                            .arg(QDir::toNativeSeparators(m_folder))
                            .arg((timeout + 999) / 1000));
    else
        setError(error, noFolderAccess(m_folder));
    return false;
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

namespace zarnik {

bool WriteWorkingTableFile(const QString &fileName, const QList<WorkingField> &fields,
                           const QList<QVariantList> &rows, QString *error)
{
    const QString path = WorkFolder::filePath(fileName);
    const QString failure =
        QStringLiteral("Не удается создать рабочую таблицу: %1").arg(QDir::toNativeSeparators(path));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        setError(error,
                 failure + QStringLiteral("\nНет доступа к папке %1.").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    QString staging;
    {
        QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
        file.setAutoRemove(false);
        if (!file.open()) {
            setError(error, failure + QLatin1Char('\n') + file.errorString());
            return false;
        }
        staging = file.fileName();
    }
    const QString connection = nextConnectionName();
    QString detail;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(staging);
        if (!db.open()) {
            detail = db.lastError().text();
        } else {
            QStringList definitions{QStringLiteral("\"Num\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL")};
            QStringList names, marks;
            for (const WorkingField &f : fields) {
                definitions << quoted(f.name) + QLatin1Char(' ') + f.sqlType;
                names << quoted(f.name);
                marks << QStringLiteral("?");
            }
            const QString table = quoted(tableNameOf(fileName));
            QSqlQuery query(db);
            query.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
            query.exec(QStringLiteral("PRAGMA synchronous=OFF"));
            if (!query.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                                .arg(table, definitions.join(QStringLiteral(", "))))) {
                detail = query.lastError().text();
            } else if (!db.transaction()) {
                detail = db.lastError().text();
            } else {
                QSqlQuery insert(db);
                if (!insert.prepare(
                        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))))
                    detail = insert.lastError().text();
                for (const QVariantList &row : rows) {
                    if (!detail.isEmpty())
                        break;
                    for (int i = 0; i < fields.size(); ++i)
                        insert.bindValue(i, i < row.size() ? row[i] : QVariant());
                    if (!insert.exec())
                        detail = insert.lastError().text();
                }
                insert.finish();
                if (detail.isEmpty() && !db.commit())
                    detail = db.lastError().text();
                if (!detail.isEmpty())
                    db.rollback();
            }
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (detail.isEmpty()) {
        for (const QString &suffix : journalSuffixes()) {
            const QString journal = path + suffix;
            if (nameTaken(journal) && !QFile::remove(journal))
                detail = QStringLiteral("Не удается удалить файл %1.").arg(QDir::toNativeSeparators(journal));
        }
    }
    if (detail.isEmpty()) {
        std::error_code code;
        std::filesystem::rename(nativePath(staging), nativePath(path), code);
        if (code)
            detail = QString::fromLocal8Bit(code.message());
    }
    if (!detail.isEmpty()) {
        RemoveWorkingFile(staging);
        setError(error, failure + QLatin1Char('\n') + detail);
        return false;
    }
    return true;
}

} // namespace zarnik
