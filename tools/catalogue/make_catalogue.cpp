// Build tool: turns the product-data CSV files into the program's catalogue database.
//
//   make_catalogue <output.sqlite> <table1.csv> [<table2.csv> ...]
//
// Each CSV (UTF-8, optional BOM, header row with the column names, fields optionally quoted with
// doubled quotes inside) becomes one table named after the file's base name. Column types follow
// the catalogue's conventions: logical and integer columns are INTEGER (logical as 0/1), real and
// currency columns REAL, the rest TEXT; an empty cell is NULL. Columns the tool does not know are
// typed from their content (all integers: INTEGER, all numbers: REAL, otherwise TEXT).
//
// The database is written to a temporary file beside the output and renamed over it only when
// every table has been written, so a failed build never leaves a half database behind.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// Logical and Integer both become SQL INTEGER (see sqlType). They differ only in cellValue, where
// Logical accepts 0/1/true/false and Integer accepts any whole number.
enum class ColumnType { Logical, Integer, Real, Text };

// One parsed CSV file. After readCsv succeeds, every row has exactly header.size() fields, and
// rows and lines have the same length, index for index.
struct CsvTable
{
    // Table name taken from QFileInfo::completeBaseName, e.g. "dir/razmkvm.csv" gives "razmkvm"
    // and "a.b.csv" gives "a.b".
    QString name;
    QString file;
    QStringList header;
    QList<QStringList> rows;
    // Each number is the line where the record begins, so a record whose quoted field spans
    // several lines reports its first line.
    QList<int> lines; // source line of each row, for messages
};

// Only prints the message; each caller returns false or an exit code itself.
void fail(const QString &message)
{
    std::fprintf(stderr, "make_catalogue: %s\n", qPrintable(message));
}

// Types of the fan tables' columns the program reads; everything else, and every column of the
// other product tables (whose A, B or N may be fractional), is typed from its content.
std::optional<ColumnType> knownType(const QString &table, const QString &column)
{
    // Case-insensitive prefix test, so "RAZMKVM" and "razmkvm2" also get the fixed types below;
    // every other table returns nullopt and falls back to inferType.
    if (!table.startsWith(QLatin1String("razmkvm"), Qt::CaseInsensitive))
        return std::nullopt;
    static const QHash<QString, ColumnType> types = {
        {"Name", ColumnType::Text},
        {"ManualName", ColumnType::Text},
        {"Ny", ColumnType::Text},
        {"AutoName", ColumnType::Logical},
        {"Krugl", ColumnType::Logical},
        {"Krysh", ColumnType::Logical},
        {"Podpor", ColumnType::Logical},
        {"Fazkol", ColumnType::Logical},
        {"Davlen", ColumnType::Logical},
        {"LogMarks", ColumnType::Logical},
        {"Stoikost300", ColumnType::Logical},
        {"Stoikost400", ColumnType::Logical},
        {"Stoikost600", ColumnType::Logical},
        {"D", ColumnType::Integer},
        {"N", ColumnType::Integer},
        {"A", ColumnType::Integer},
        {"B", ColumnType::Integer},
        {"Polus", ColumnType::Integer},
        {"Money", ColumnType::Real},
        {"Money300", ColumnType::Real},
        {"Money400", ColumnType::Real},
        {"Money600", ColumnType::Real},
        {"Lpa_Input", ColumnType::Real},
        {"Lpa_Output", ColumnType::Real},
        {"Lpa_Arround", ColumnType::Real},
        {"Massa", ColumnType::Real},
        {"Dlina", ColumnType::Real},
        {"MarksPosition", ColumnType::Real},
    };
    // The lookup is case-sensitive: a header "name" misses "Name" and goes on to the number test.
    auto it = types.constFind(column);
    if (it != types.constEnd())
        return *it;
    // Headers that are whole numbers from 1 to 80 are Real, e.g. "25"; "0" or "81" returns nullopt
    // and is inferred from the data.
    bool numbered = false;
    const int number = column.toInt(&numbered);
    if (numbered && number >= 1 && number <= 80)
        return ColumnType::Real; // the curve columns "1".."80"
    return std::nullopt;
}

ColumnType inferType(const CsvTable &table, int column)
{
    bool allIntegers = true;
    bool allNumbers = true;
    for (const QStringList &row : table.rows) {
        // Indexing is in range because readCsv rejected rows whose field count differs from the
        // header's.
        const QString cell = row[column].trimmed();
        if (cell.isEmpty())
            continue;
        bool ok = false;
        cell.toLongLong(&ok);
        if (!ok)
            allIntegers = false;
        cell.toDouble(&ok);
        if (!ok)
            allNumbers = false;
    }
    // The integer test must come first: every integer also parses as a double and would otherwise
    // be typed Real.
    if (allIntegers)
        return ColumnType::Integer;
    return allNumbers ? ColumnType::Real : ColumnType::Text;
}

QString sqlType(ColumnType type)
{
    switch (type) {
    case ColumnType::Logical:
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::Real:
        return QStringLiteral("REAL");
    case ColumnType::Text:
    default:
        return QStringLiteral("TEXT");
    }
}

// Inner quotes are doubled so a header such as my"col becomes "my""col" and cannot end the
// identifier early.
QString quoted(const QString &identifier)
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// RFC 4180 reading: quoted fields may hold separators, line breaks and doubled quotes.
bool readCsv(const QString &path, CsvTable &table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
        return false;
    }
    // The whole file is decoded at once; a leading U+FEFF byte-order mark is dropped so it does
    // not stick to the first column name.
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QList<QStringList> records;
    QList<int> recordLines;
    QStringList record;
    QString field;
    bool inQuotes = false;
    // A quote opens a quoted field only at the start of a field: in ab"c the quote stays literal
    // because fieldStarted is already true.
    bool fieldStarted = false;
    // line counts every newline, including those inside quoted fields; recordLine holds the line
    // where the current record began.
    int line = 1;
    int recordLine = 1;
    auto endField = [&] {
        record.append(field);
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        // A blank line is not a record.
        if (!(record.size() == 1 && record.first().isEmpty())) {
            records.append(record);
            recordLines.append(recordLine);
        }
        record.clear();
        // line has already been advanced past the newline, so the next record starts on the
        // following line.
        recordLine = line;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes yields one literal quote and skips the second.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    // After the closing quote, further characters before the comma are appended
                    // unquoted, e.g. "ab"c gives abc.
                    inQuotes = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field.append(c);
            }
            continue;
        }
        if (c == QLatin1Char('"') && !fieldStarted) {
            inQuotes = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            endField();
        } else if (c == QLatin1Char('\r')) {
            // CRLF line ends: the LF ends the record.
        } else if (c == QLatin1Char('\n')) {
            ++line;
            endRecord();
        } else {
            field.append(c);
            fieldStarted = true;
        }
    }
    // The message names the line where the unclosed record began, not the end of the file.
    if (inQuotes) {
        fail(QStringLiteral("%1:%2: quoted field not closed").arg(path).arg(recordLine));
        return false;
    }
    // Flushes a last record that has no trailing newline. After a final newline all three tests
    // are false, so no empty record is added.
    if (fieldStarted || !field.isEmpty() || !record.isEmpty())
        endRecord();
    // An empty file, or one holding only blank lines, has no header.
    if (records.isEmpty()) {
        fail(QStringLiteral("%1: no header row").arg(path));
        return false;
    }

    table.file = path;
    table.name = QFileInfo(path).completeBaseName();
    table.header = records.takeFirst();
    // Drops the header's line number so recordLines stays parallel to the data rows.
    recordLines.removeFirst();
    // Only header names are trimmed here; cells are trimmed later in cellValue, except Text
    // values.
    for (QString &column : table.header)
        column = column.trimmed();
    QSet<QString> seen;
    for (const QString &column : table.header) {
        if (column.isEmpty() || seen.contains(column)) {
            fail(QStringLiteral("%1: empty or repeated column name \"%2\"").arg(path, column));
            return false;
        }
        seen.insert(column);
    }
    for (int r = 0; r < records.size(); ++r) {
        // A trailing comma counts as one extra empty field and fails this check.
        if (records[r].size() != table.header.size()) {
            fail(QStringLiteral("%1:%2: %3 fields, the header has %4")
                     .arg(path)
                     .arg(recordLines[r])
                     .arg(records[r].size())
                     .arg(table.header.size()));
            return false;
        }
    }
    table.rows = records;
    table.lines = recordLines;
    return true;
}

// The value to bind for one cell, or an error text when the cell does not fit its column type.
QVariant cellValue(const QString &rawCell, ColumnType type, QString *problem)
{
    // A blank or whitespace-only cell becomes NULL in every column type, Text included.
    const QString cell = rawCell.trimmed();
    if (cell.isEmpty())
        return QVariant(); // NULL
    bool ok = false;
    switch (type) {
    case ColumnType::Logical: {
        // Case-insensitive, so "TRUE" and "False" are accepted; "yes" or "2" is an error.
        const QString lower = cell.toLower();
        if (lower == QLatin1String("1") || lower == QLatin1String("true"))
            return 1;
        if (lower == QLatin1String("0") || lower == QLatin1String("false"))
            return 0;
        *problem = QStringLiteral("\"%1\" is not a logical value (0/1)").arg(cell);
        return QVariant();
    }
    case ColumnType::Integer: {
        const qlonglong value = cell.toLongLong(&ok);
        if (ok)
            return value;
        *problem = QStringLiteral("\"%1\" is not an integer").arg(cell);
        return QVariant();
    }
    case ColumnType::Real: {
        const double value = cell.toDouble(&ok);
        if (ok)
            return value;
        *problem = QStringLiteral("\"%1\" is not a number (the decimal separator is \".\")").arg(cell);
        return QVariant();
    }
    case ColumnType::Text:
    default:
        // Non-blank text is stored untrimmed, leading and trailing spaces included.
        return rawCell; // texts keep their blanks
    }
}

bool writeTable(QSqlDatabase &db, const CsvTable &table)
{
    QList<ColumnType> types;
    QStringList definitions;
    QStringList names;
    QStringList placeholders;
    for (int c = 0; c < table.header.size(); ++c) {
        // value_or evaluates its argument first, so inferType scans every column even when
        // knownType already has a type.
        const ColumnType type = knownType(table.name, table.header[c]).value_or(inferType(table, c));
        types.append(type);
        definitions.append(quoted(table.header[c]) + QLatin1Char(' ') + sqlType(type));
        names.append(quoted(table.header[c]));
        placeholders.append(QStringLiteral("?"));
    }
    QSqlQuery query(db);
    // DROP before CREATE means a later CSV with the same base name, e.g. a/x.csv then b/x.csv,
    // replaces the earlier table.
    if (!query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(table.name))) ||
        !query.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), definitions.join(", ")))) {
        fail(QStringLiteral("%1: %2").arg(table.name, query.lastError().text()));
        return false;
    }
    // Prepared once per table; each row rebinds the positional placeholders by column index and
    // re-executes.
    if (!query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(quoted(table.name), names.join(", "), placeholders.join(", ")))) {
        fail(QStringLiteral("%1: %2").arg(table.name, query.lastError().text()));
        return false;
    }
    for (int r = 0; r < table.rows.size(); ++r) {
        for (int c = 0; c < types.size(); ++c) {
            QString problem;
            const QVariant value = cellValue(table.rows[r][c], types[c], &problem);
            // The first bad cell stops the whole build; buildDatabase then rolls back and main
            // deletes the temporary file.
            if (!problem.isEmpty()) {
                fail(QStringLiteral("%1:%2: column %3: %4")
                         .arg(table.file)
                         .arg(table.lines[r])
                         .arg(table.header[c], problem));
                return false;
            }
            query.bindValue(c, value);
        }
        if (!query.exec()) {
            fail(QStringLiteral("%1:%2: %3")
                     .arg(table.file)
                     .arg(table.lines[r])
                     .arg(query.lastError().text()));
            return false;
        }
    }
    return true;
}

bool buildDatabase(const QString &path, const QList<CsvTable> &tables)
{
    const QString connection = QStringLiteral("make_catalogue");
    bool ok = true;
    {
        // The named connection lives inside this block so the QSqlDatabase and QSqlQuery objects
        // are destroyed before removeDatabase, which Qt expects of a connection being removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            fail(QStringLiteral("cannot create %1: %2").arg(path, db.lastError().text()));
            ok = false;
        } else {
            // No journal file is written beside the temporary database; the result of this
            // statement is not checked.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=OFF"));
            // All tables go into one transaction, so rows are not committed one at a time.
            ok = db.transaction();
            for (const CsvTable &table : tables) {
                if (!ok)
                    break;
                ok = writeTable(db, table);
            }
            if (ok && !db.commit()) {
                fail(QStringLiteral("%1: %2").arg(path, db.lastError().text()));
                ok = false;
            }
            if (!ok)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    // The application object supplies arguments() and the Qt plugin paths the QSQLITE driver is
    // loaded from.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exit code 2 means a usage error; 1 means any failure while reading or writing.
    if (args.size() < 3) {
        fail(QStringLiteral("usage: make_catalogue <output.sqlite> <table.csv>..."));
        return 2;
    }
    const QString output = args[1];
    QList<CsvTable> tables;
    // Every CSV is parsed and validated before any database work, so a malformed file exits
    // without creating the temporary file.
    for (int i = 2; i < args.size(); ++i) {
        CsvTable table;
        if (!readCsv(args[i], table))
            return 1;
        tables.append(table);
    }

    // The temporary file sits beside the output, in the same directory, so the rename below stays
    // within one file system.
    const QString temporary = output + QStringLiteral(".part");
    // Clears a .part file left by an earlier failed run, so SQLite starts from an empty file.
    QFile::remove(temporary);
    if (!buildDatabase(temporary, tables)) {
        QFile::remove(temporary);
        return 1;
    }
    // rename() replaces the old database in one step; readers never see a partial file.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temporary.toStdString()),
                            std::filesystem::path(output.toStdString()), error);
    if (error) {
        fail(QStringLiteral("cannot replace %1: %2").arg(output, QString::fromStdString(error.message())));
        QFile::remove(temporary);
        return 1;
    }
    int rows = 0;
    for (const CsvTable &table : tables)
        rows += table.rows.size();
    // tables.size() is a qsizetype, hence the cast to match %lld.
    std::printf("make_catalogue: %s: %lld tables, %d rows\n", qPrintable(output),
                static_cast<long long>(tables.size()), rows);
    return 0;
}
