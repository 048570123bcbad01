/*
 * Builds the working tables that a selection run writes, each a single-table SQLite file in the
 * work folder, and reads them back. A WorkingTable is driven as create, begin, one insert per fan,
 * finish and then publish, or commit for the last two. Rows go into a staging file through one
 * prepared SQLite statement, and only a finished file is renamed onto the working name.
 * PublishWorkingTables publishes several tables and removes them all if any fails, and
 * WorkingTablesLock keeps two runs out of the same folder. Readers use short-lived read-only Qt
 * connections; WriteWorkingTableFile writes caller-described tables by the same staging route.
 */
#include "catalogue/WorkingTables.h"

#include "catalogue/SqlValues.h"
#include "catalogue/SqliteHandle.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnik {

using namespace sqlvalues;

namespace {

// Each Qt connection name takes the next value of this counter, so tables and readers can be open
// side by side. Because it is atomic, concurrent callers still get distinct names.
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

// Double quotes inside an identifier are doubled, so a"b becomes "a""b" and stays one SQL
// identifier.
QString quoted(const QString &identifier)
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// The table inside a working file is named after the file without its last suffix: "fans.db" gives
// table "fans", and "a.b.db" gives "a.b".
QString tableNameOf(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

enum class FieldType { Logical, Integer, Real, Text };

// Column types for CREATE TABLE: flags and the whole numbers D, N, A, B and Polus are INTEGER,
// names are TEXT, and everything else, including prices and the numbered curve columns, is REAL.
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
    // Logical and Integer both map to INTEGER; flags are stored as 0 or 1.
    return type == FieldType::Real   ? QStringLiteral("REAL")
           : type == FieldType::Text ? QStringLiteral("TEXT")
                                     : QStringLiteral("INTEGER");
}

// NaN marks a cell with no value, and insertRow binds any non-finite number as NULL.
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// Whether anything has the name: a file, a folder or a symbolic link, even one whose target is
// missing (QFileInfo::exists follows links and says no to those).
bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

std::filesystem::path nativePath(const QString &path)
{
    // Built from UTF-16, so names outside the local 8-bit encoding reach std::filesystem intact.
    return std::filesystem::path(path.toStdU16String());
}

// The side files that SQLite may keep beside a database; they are checked and removed together
// with the working file.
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
        // A connection name of its own keeps this reader apart from every other open connection,
        // including one to the same file.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        // Read-only, so reading never creates or changes a working table. The connection is only
        // actually opened in openAndQuery.
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    ~ReadConnection()
    {
        // The QSqlDatabase copy is dropped before removeDatabase; otherwise Qt reports the
        // connection as still in use.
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
    // Checked first, so a missing file is reported as not found instead of as an SQLite open
    // error.
    if (!QFileInfo(path).isFile()) {
        setError(error, readFailure(path, QStringLiteral("Файл не найден.")));
        return nullptr;
    }
    if (!connection.db().isOpen() && !connection.db().open()) {
        setError(error, readFailure(path, connection.db().lastError().text()));
        return nullptr;
    }
    auto query = std::make_unique<QSqlQuery>(connection.db());
    // Forward-only: rows are read once in order, so the driver need not keep earlier rows.
    query->setForwardOnly(true);
    // Only the quoted table name is put into the SQL text; values go in through bindings by
    // position.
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
    // The query uses the connection's database, so it must be destroyed before the ReadConnection;
    // callers declare the connection first for that reason.
    return query;
}

// The SQL texts of a layout's table, put together once per layout: every run creates and fills
// two tables of 100 columns.
struct LayoutSql
{
    QString definitions;  // the column definitions, Num first
    QString names;        // the columns an insert fills (all but Num)
    QString placeholders; // one "?" per such column
};

LayoutSql makeLayoutSql(WorkingLayout layout)
{
    // Num is dropped from the list and defined by hand as the autoincrement key, so an insert
    // names every other column and SQLite numbers the rows.
    QStringList fields = WorkingTableFields(layout);
    fields.removeFirst();
    QStringList definitions{QStringLiteral("\"Num\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL")};
    QStringList names, placeholders;
    for (const QString &field : fields) {
        definitions.append(quoted(field) + QLatin1Char(' ') + sqlType(fieldType(field)));
        names.append(quoted(field));
        placeholders.append(QStringLiteral("?"));
    }
    const QString comma = QStringLiteral(", ");
    // For General this gives 100 definitions (Num and 99 others) with 99 names and 99
    // placeholders; Smoke gives 102 and Modular 99 definitions.
    return {definitions.join(comma), names.join(comma), placeholders.join(comma)};
}

const LayoutSql &layoutSql(WorkingLayout layout)
{
    // Built on first use and kept for the program's lifetime; function-local statics are
    // initialised only once even when first called from several threads.
    static const LayoutSql general = makeLayoutSql(WorkingLayout::General);
    static const LayoutSql smoke = makeLayoutSql(WorkingLayout::Smoke);
    static const LayoutSql modular = makeLayoutSql(WorkingLayout::Modular);
    // Any layout other than Smoke or Modular gets the General texts, matching the default of
    // WorkingTableFields.
    return layout == WorkingLayout::Smoke ? smoke : layout == WorkingLayout::Modular ? modular : general;
}

} // namespace

// The order of these lists is the column order of the file and also the order in which insertRow
// binds its parameters.
QStringList WorkingTableFields(WorkingLayout layout)
{
    QStringList numbered;
    // Columns "1" to "80" hold four groups of 20, one value of up to 20 curve points per column.
    for (int i = 1; i <= 80; ++i)
        numbered.append(QString::number(i));
    switch (layout) {
    case WorkingLayout::Smoke:
        // Smoke tables carry the three temperature prices and Stoikost flags instead of Money, and
        // have no Krugl, Krysh or Podpor.
        return QStringList{"Num",      "AutoName",  "Name",       "ManualName", "D",
                           "Money300", "Money400",  "Money600",   "N",          "A",
                           "B",        "Lpa_Input", "Lpa_Output", "Lpa_Arround"} +
               numbered + QStringList{"Polus",       "Fazkol",      "Davlen", "Stoikost300",
                                      "Stoikost400", "Stoikost600", "Massa",  "Ny"};
    case WorkingLayout::Modular:
        // Modular tables keep Krugl but not Krysh or Podpor, and add Dlina.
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

// What each column of the layout binds, worked out once per table in the constructor, so insertRow
// only switches on it. Cell covers the numbered columns, and Unknown covers any name the map
// lacks.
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
        // A numeric name such as "37" is a curve column, and its m_cellIndex entry is 37. Every
        // other field stores 0 there, which insertRow never reads for it.
        const int column = field.toInt(&numbered);
        // An Unknown field is bound as NULL, so a layout may list a column that no record member
        // fills.
        m_kinds.append(numbered ? Field::Cell : named.value(field, Field::Unknown));
        m_cellIndex.append(numbered ? column : 0);
    }
}

WorkingTable::~WorkingTable()
{
    // Rolls back any open transaction and closes the connection before the staging file is
    // removed.
    release();
    // A table that was never moved into place is of no use to anyone.
    if (!m_stagingPath.isEmpty())
        RemoveWorkingFile(m_stagingPath);
}

// Can be called more than once, because each step checks its state first. It serves both failure
// paths and the normal close.
void WorkingTable::release()
{
    // The statement belongs to this connection, so it is finalized before the connection closes.
    finalizeInsert();
    if (QSqlDatabase::contains(m_connection)) {
        {
            // false fetches the registered connection without opening it. The copy lives in this
            // inner block so it is gone before removeDatabase.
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
    // Starts over: any earlier connection and staging file of this object are dropped, so create
    // can follow a failed run.
    release();
    if (!m_stagingPath.isEmpty())
        RemoveWorkingFile(m_stagingPath);
    m_stagingPath.clear();
    m_finished = false;
    const QString failure =
        QStringLiteral("Не удается создать рабочую таблицу: %1").arg(QDir::toNativeSeparators(m_path));
    // The new database goes into a fresh staging file beside the working file; the working file
    // itself stays untouched until publish.
    m_stagingPath = CreateStagingFile(m_path, error);
    if (m_stagingPath.isEmpty())
        return false;

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_stagingPath);
    // On failure the Qt connection stays registered and the staging file stays on disk; release
    // and the destructor clear them.
    if (!db.open()) {
        setError(error, failure + QLatin1Char('\n') + db.lastError().text());
        return false;
    }
    QSqlQuery query(db);
    // A working table is rebuilt by every run and only moved into place once complete, so waiting
    // for the disk on each commit buys nothing, and no journal file is needed beside it.
    query.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    query.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    // Both the table and its index are made inside the staging file, so a half-built table is
    // never visible under the working name; either failure fails create.
    if (!query.exec(
            QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(m_table), layoutSql(m_layout).definitions)) ||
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
    // begin needs a successful create, because without the connection there is nothing to write
    // to.
    if (!QSqlDatabase::contains(m_connection)) {
        setError(error, failure + QStringLiteral("\nТаблица не создана."));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Inserts bypass Qt and go straight to SQLite, so the connection must be an SQLite one.
    sqlite3 *handle = SqliteHandle(db);
    if (!handle) {
        setError(error, failure + QStringLiteral("\nБаза данных не SQLite."));
        return false;
    }
    // The transaction is opened only once; calling begin again keeps it open and only prepares the
    // statement afresh.
    if (!m_inTransaction) {
        if (!db.transaction()) {
            setError(error, failure + QLatin1Char('\n') + db.lastError().text());
            return false;
        }
        m_inTransaction = true;
    }
    // Any earlier statement is finalized before a new one is prepared, so m_statement is replaced,
    // not leaked.
    finalizeInsert();
    // One statement for every row, its parameters bound by position straight into SQLite: the
    // kind of each field is known from the layout, so nothing is looked up or converted per value.
    const LayoutSql &layout = layoutSql(m_layout);
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoted(m_table), layout.names, layout.placeholders)
                               .toUtf8();
    // On failure the transaction stays open; finish commits it, or release rolls it back.
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &m_statement, nullptr) != SQLITE_OK) {
        setError(error, failure + QLatin1Char('\n') + QString::fromUtf8(sqlite3_errmsg(handle)));
        finalizeInsert();
        return false;
    }
    return true;
}

void WorkingTable::finalizeInsert()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
    // Null afterwards, so a second call does nothing.
    m_statement = nullptr;
}

// Binds one row in the parameter order of m_fields and steps it. Fields is FanRecord or the
// catalogue's FanFields, both used through the same member names. cells is indexed 1 to 80, and a
// non-finite value there binds as NULL.
template<class Fields>
bool WorkingTable::insertRow(const Fields &row, const QString &name, const double *cells, QString *error)
{
    if (!m_statement) {
        setError(error, QStringLiteral("Ошибка записи в рабочую таблицу: %1\nЗапись не начата.")
                            .arg(QDir::toNativeSeparators(m_path)));
        return false;
    }
    sqlite3_stmt *s = m_statement;
    // Reset lets the statement run again after the previous step. The old bindings need no
    // clearing because the loop binds every parameter anew.
    sqlite3_reset(s);
    // Smoke rows write NULL for A, B and the three noise levels even when the record holds values
    // for them.
    const bool smoke = m_layout == WorkingLayout::Smoke;
    // The values go in with the types the table has always been written with: whole numbers and
    // flags as integers, sizes as integers where they are numbers, texts as texts, and NULL for
    // what is empty or not a finite number.
    auto integer = [s](int p, qint64 v) { return sqlite3_bind_int64(s, p, v); };
    // SQLite would store a NaN as NULL anyway; an infinity would be read back as a number.
    auto number = [s](int p, double v) {
        return std::isfinite(v) ? sqlite3_bind_double(s, p, v) : sqlite3_bind_null(s, p);
    };
    auto optionalNumber = [&](int p, const std::optional<double> &v) {
        return v ? number(p, *v) : sqlite3_bind_null(s, p);
    };
    // The text stays alive until the row is stepped, so SQLite need not copy it.
    auto text = [s](int p, const QString &v) {
        // An empty text is stored as NULL, which Text reads back as an empty string.
        return v.isEmpty()
                   ? sqlite3_bind_null(s, p)
                   : sqlite3_bind_text16(s, p, v.utf16(), int(v.size() * sizeof(char16_t)), SQLITE_STATIC);
    };
    // A and B are integer columns held as text in the record: a number when the text is one, the
    // text itself otherwise (nothing is lost).
    auto size = [&](int p, const QString &v) {
        // Example: "250" binds as the integer 250, "" as NULL, and "250x" as the text "250x".
        if (v.isEmpty())
            return sqlite3_bind_null(s, p);
        bool ok = false;
        const qlonglong value = v.toLongLong(&ok);
        return ok ? integer(p, value) : text(p, v);
    };
    int rc = SQLITE_OK;
    // Binding stops at the first failing call; p is the 1-based SQLite parameter number of field
    // i.
    for (qsizetype i = 0; i < m_kinds.size() && rc == SQLITE_OK; ++i) {
        const int p = int(i) + 1;
        switch (m_kinds[i]) {
        case Field::Cell:
            rc = number(p, cells[m_cellIndex[i]]);
            break;
        case Field::Name:
            rc = text(p, name);
            break;
        case Field::AutoName:
            // Flags bind as 0 or 1.
            rc = integer(p, row.AutoName);
            break;
        case Field::ManualName:
            rc = text(p, row.ManualName);
            break;
        case Field::D:
            rc = integer(p, row.D);
            break;
        case Field::N:
            rc = integer(p, row.N);
            break;
        case Field::Polus:
            rc = integer(p, row.Polus);
            break;
        case Field::A:
            rc = smoke ? sqlite3_bind_null(s, p) : size(p, row.A);
            break;
        case Field::B:
            rc = smoke ? sqlite3_bind_null(s, p) : size(p, row.B);
            break;
        case Field::Lpa_Input:
            rc = smoke ? sqlite3_bind_null(s, p) : optionalNumber(p, row.Lpa_Input);
            break;
        case Field::Lpa_Output:
            rc = smoke ? sqlite3_bind_null(s, p) : optionalNumber(p, row.Lpa_Output);
            break;
        case Field::Lpa_Arround:
            rc = smoke ? sqlite3_bind_null(s, p) : optionalNumber(p, row.Lpa_Arround);
            break;
        case Field::Money:
            rc = number(p, row.Money);
            break;
        case Field::Money300:
            rc = number(p, row.Money300);
            break;
        case Field::Money400:
            rc = number(p, row.Money400);
            break;
        case Field::Money600:
            rc = number(p, row.Money600);
            break;
        case Field::Krugl:
            rc = integer(p, row.Krugl);
            break;
        case Field::Krysh:
            rc = integer(p, row.Krysh);
            break;
        case Field::Podpor:
            rc = integer(p, row.Podpor);
            break;
        case Field::Fazkol:
            rc = integer(p, row.Fazkol);
            break;
        case Field::Davlen:
            rc = integer(p, row.Davlen);
            break;
        case Field::Stoikost300:
            rc = integer(p, row.Stoikost300);
            break;
        case Field::Stoikost400:
            rc = integer(p, row.Stoikost400);
            break;
        case Field::Stoikost600:
            rc = integer(p, row.Stoikost600);
            break;
        case Field::Massa:
            rc = optionalNumber(p, row.Massa);
            break;
        case Field::Dlina:
            rc = optionalNumber(p, row.Dlina);
            break;
        case Field::Ny:
            rc = text(p, row.Ny);
            break;
        case Field::Unknown:
            rc = sqlite3_bind_null(s, p);
            break;
        }
    }
    // Only a fully bound row is stepped. A completed insert returns SQLITE_DONE, so a bind error
    // and a step error both reach the check below.
    if (rc == SQLITE_OK)
        rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
        setError(error, QStringLiteral("Ошибка записи в рабочую таблицу: %1\n%2")
                            .arg(QDir::toNativeSeparators(m_path),
                                 QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(s)))));
        // Reset after a failure, so the statement is ready for the next row; the transaction stays
        // open.
        sqlite3_reset(s);
        return false;
    }
    return true;
}

// A candidate keeps its catalogue cells as read, and its Name column gets only the series of the
// record's name.
bool WorkingTable::insertCandidate(const FanRecord &row, QString *error)
{
    double cells[81];
    for (int column = 1; column <= 80; ++column) {
        const std::optional<double> &cell = row.cells[column];
        // Example: an empty or NaN cell gives NULL, while 1250 stays 1250.
        cells[column] = cell && std::isfinite(*cell) ? *cell : kNoNumber;
    }
    return insertRow(row, SeriesOf(row.Name), cells, error);
}

bool WorkingTable::insertCandidate(const CatalogueRows &rows, std::size_t row, QString *error)
{
    double cells[81];
    // The cells of a bulk-read catalogue row are filled in by rows.boundCells, indexed 1 to 80
    // like the array above.
    rows.boundCells(row, cells);
    const FanFields &fields = rows.fields(row);
    return insertRow(fields, SeriesOf(fields.Name), cells, error);
}

namespace {
// Columns 1..n, 21..20+n, 41..40+n and 61..60+n from the curve; the rest, and values that are not
// finite numbers, NULL.
void curveCells(const FanCurve &curve, double cells[81])
{
    // n is clamped into 0..kMaxPoints, so a negative n leaves every column NULL, and points beyond
    // n stay NULL too.
    const int points = std::clamp(curve.n, 0, FanCurve::kMaxPoints);
    for (int column = 1; column <= 80; ++column) {
        // Each group of 20 columns takes one array: column 25 is point 5 of curve.P, and column 61
        // is point 1 of curve.X4.
        const int point = (column - 1) % 20 + 1;
        double number = kNoNumber;
        if (point <= points) {
            const auto &array = column <= 20   ? curve.Q
                                : column <= 40 ? curve.P
                                : column <= 60 ? curve.Nw
                                               : curve.X4;
            if (std::isfinite(array[point]))
                number = array[point];
        }
        cells[column] = number;
    }
}
} // namespace

// An accepted fan stores the name the user sees and the curve it is given, not its catalogue
// cells.
bool WorkingTable::insertAccepted(const FanRecord &row, const QString &displayedName, const FanCurve &curve,
                                  QString *error)
{
    double cells[81];
    curveCells(curve, cells);
    return insertRow(row, displayedName, cells, error);
}

bool WorkingTable::insertAccepted(const CatalogueRows &rows, std::size_t row, const QString &displayedName,
                                  const FanCurve &curve, QString *error)
{
    double cells[81];
    curveCells(curve, cells);
    return insertRow(rows.fields(row), displayedName, cells, error);
}

// Commits the rows and closes the connection; the staging file keeps its temporary name until
// publish.
bool WorkingTable::finish(QString *error)
{
    const QString failure =
        QStringLiteral("Ошибка записи в рабочую таблицу: %1").arg(QDir::toNativeSeparators(m_path));
    // The statement must be gone before the commit and the close.
    finalizeInsert();
    if (m_stagingPath.isEmpty() || !QSqlDatabase::contains(m_connection)) {
        setError(error, failure + QStringLiteral("\nТаблица не создана."));
        return false;
    }
    if (m_inTransaction) {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        // After a failed commit, release rolls the transaction back and closes the connection; the
        // staging file stays for the destructor or the next create.
        if (!db.commit()) {
            setError(error, failure + QLatin1Char('\n') + db.lastError().text());
            release();
            return false;
        }
        m_inTransaction = false;
    }
    release();
    // publish refuses unless this is set, so a table whose commit failed is never moved into
    // place.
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
    if (!PublishStagingFile(m_stagingPath, m_path, error))
        return false;
    // Cleared so the destructor no longer removes it, since the file now lives under the working
    // name.
    m_stagingPath.clear();
    m_finished = false;
    return true;
}

bool WorkingTable::commit(QString *error)
{
    // When finish fails, publish is not tried; the staging file is then removed by the destructor
    // or the next create.
    return finish(error) && publish(error);
}

// Each table must already be finished. On the first failure, the working file of every table in
// the list is removed, published or not, while the staging files of the rest stay for their
// destructors.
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

// Returns an empty string on failure with *error set. On success the empty file is left on disk
// for the caller to fill and later publish or remove.
QString CreateStagingFile(const QString &path, QString *error)
{
    const QString failure =
        QStringLiteral("Не удается создать рабочую таблицу: %1").arg(QDir::toNativeSeparators(path));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        setError(error,
                 failure + QStringLiteral("\nНет доступа к папке %1.").arg(QDir::toNativeSeparators(folder)));
        return QString();
    }
    // Created here exclusively (an existing name, a symbolic link included, is never opened), then
    // handed to SQLite, which takes an empty file for a new database.
    QTemporaryFile staging(path + QStringLiteral(".XXXXXX"));
    // The file is kept when the QTemporaryFile goes out of scope; only its name is returned.
    staging.setAutoRemove(false);
    if (!staging.open()) {
        setError(error, failure + QLatin1Char('\n') + staging.errorString());
        return QString();
    }
    return staging.fileName();
}

bool PublishStagingFile(const QString &stagingPath, const QString &path, QString *error)
{
    const QString failure =
        QStringLiteral("Ошибка записи в рабочую таблицу: %1").arg(QDir::toNativeSeparators(path));
    // Journal files of an earlier, interrupted run beside the working file would be taken for the
    // new file's own by SQLite and rolled into it.
    for (const QString &suffix : journalSuffixes()) {
        const QString journal = path + suffix;
        // nameTaken also catches a dangling link, which QFileInfo::exists misses, so such a
        // leftover is removed too.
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
    // On POSIX, rename replaces an existing working file in one step, so a reader sees either the
    // old file or the new one.
    std::filesystem::rename(nativePath(stagingPath), nativePath(path), code);
    if (code) {
        setError(error, failure + QLatin1Char('\n') + QString::fromLocal8Bit(code.message()));
        return false;
    }
    return true;
}

// Removes the file and its side files. Returns true only when each removal succeeded and the main
// name no longer exists, so a path with nothing there also gives true.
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
// 0 means the default of 30 s; only setTimeoutForTests changes it.
int g_lockTimeout = 0;
constexpr int kDefaultLockTimeout = 30000;

QString noFolderAccess(const QString &folder)
{
    return QStringLiteral("Не удается создать рабочие таблицы: нет доступа к папке %1.")
        .arg(QDir::toNativeSeparators(folder));
}
} // namespace

WorkingTablesLock::WorkingTablesLock()
    : m_path(WorkFolder::filePath(QStringLiteral("zarnik-tables.lock"))), m_folder(WorkFolder::path())
{}

WorkingTablesLock::~WorkingTablesLock()
{
    // Only a lock that was taken is released. The name is unlinked before the descriptor closes,
    // the order that the inode check in lock relies on.
    if (m_descriptor < 0)
        return;
    // The name goes while the lock is still held; a run that opened the file meanwhile sees that
    // the name no longer leads to it and starts over.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_descriptor);
}

void WorkingTablesLock::setTimeoutForTests(int milliseconds)
{
    g_lockTimeout = milliseconds;
}

bool WorkingTablesLock::lock(QString *error)
{
    // A lock this object already holds is returned at once.
    if (m_descriptor >= 0)
        return true;
    if (!QDir().mkpath(m_folder)) {
        setError(error, noFolderAccess(m_folder));
        return false;
    }
    // Example: a test timeout of 1500 ms waits about 1.5 s, and the message states 2 s, since
    // (1500 + 999) / 1000 = 2.
    const int timeout = g_lockTimeout > 0 ? g_lockTimeout : kDefaultLockTimeout;
    const QByteArray path = QFile::encodeName(m_path);
    QElapsedTimer waited;
    waited.start();
    // An advisory lock on an open file: nothing is written or synced to disk for it, which a run
    // would otherwise wait for every time.
    for (;;) {
        // O_NOFOLLOW refuses a symbolic link at the lock's name, O_CREAT makes the file on first
        // use, and O_CLOEXEC keeps the descriptor out of child processes.
        const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0) {
            setError(error, noFolderAccess(m_folder));
            return false;
        }
        // With LOCK_NB a held lock fails at once with EWOULDBLOCK instead of blocking, so the
        // timeout can be checked between tries.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            // The previous holder may have removed the name after this run opened the file.
            struct stat held
            {
            }, named{};
            // The same device and inode mean the locked file is still the one under the name. If
            // the holder unlinked it, or a new file took the name, this descriptor is dropped and
            // the loop opens again at once.
            if (::fstat(descriptor, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                m_descriptor = descriptor;
                return true;
            }
            ::close(descriptor);
            continue;
        }
        const int cause = errno;
        ::close(descriptor);
        // Only contention or an interrupted call leads to a retry; any other error is reported as
        // no folder access.
        if (cause != EWOULDBLOCK && cause != EINTR) {
            setError(error, noFolderAccess(m_folder));
            return false;
        }
        if (waited.elapsed() >= timeout) {
            setError(error, QStringLiteral("Рабочие таблицы в папке %1 заняты другим подбором вентиляторов "
                                           "дольше %2 с. Повторите подбор позже.")
                                .arg(QDir::toNativeSeparators(m_folder))
                                .arg((timeout + 999) / 1000));
            return false;
        }
        // The lock is polled every 20 ms until it is taken or the timeout passes.
        QThread::msleep(20);
    }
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
    // Field positions are worked out once from the result's columns; each row is then read by
    // position.
    const FieldIndex index(query->record());
    // The loop ends when next() returns false, and the rows read so far are returned.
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
    // When several rows share the name, the one with the lowest Num wins.
    if (query->next())
        return ReadRecord(FieldIndex(query->record()), query->record());
    // This second pass reads every row, and runs only when the exact comparison found nothing.
    query = openAndQuery(connection, path, QStringLiteral("SELECT * FROM %1 ORDER BY \"Num\""), {}, error);
    if (!query)
        return std::nullopt;
    const FieldIndex index(query->record());
    // Trimmed because Text trims the stored names, so blanks around the requested name do not
    // prevent a match.
    const QString wanted = name.trimmed();
    while (query->next()) {
        if (Text(index.value(query->record(), QStringLiteral("Name"))).compare(wanted, Qt::CaseInsensitive) ==
            0)
            return ReadRecord(index, query->record());
    }
    // Gives nullopt both when no row matches and on a read failure; only the failure sets *error.
    return std::nullopt;
}

} // namespace zarnik

namespace zarnik {

// Writes a table whose columns the caller describes by name and SQL type, taking each row's values
// in field order. It uses the same staging file and publish step as WorkingTable, but binds
// through Qt's queries rather than straight SQLite calls.
bool WriteWorkingTableFile(const QString &fileName, const QList<WorkingField> &fields,
                           const QList<QVariantList> &rows, QString *error)
{
    const QString path = WorkFolder::filePath(fileName);
    const QString staging = CreateStagingFile(path, error);
    if (staging.isEmpty())
        return false;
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
            // Num comes first as the key and takes no parameter, so the caller's fields bind from
            // position 0.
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
                // If prepare fails, detail is set, and the row loop stops before binding anything.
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
                // The prepared statement is released before the commit or the rollback.
                insert.finish();
                if (detail.isEmpty() && !db.commit())
                    detail = db.lastError().text();
                // Any failure rolls back, and the staging file is removed below.
                if (!detail.isEmpty())
                    db.rollback();
            }
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!detail.isEmpty()) {
        setError(error, QStringLiteral("Не удается создать рабочую таблицу: %1\n%2")
                            .arg(QDir::toNativeSeparators(path), detail));
        // The working file under path keeps its old content; only the staging file and its side
        // files go.
        RemoveWorkingFile(staging);
        return false;
    }
    // If the rename fails, the staging file is removed as well, so no temporary file is left
    // behind.
    if (!PublishStagingFile(staging, path, error)) {
        RemoveWorkingFile(staging);
        return false;
    }
    return true;
}

} // namespace zarnik
