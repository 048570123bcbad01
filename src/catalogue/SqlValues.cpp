/*
 * Turns values read from SQLite, through Qt's driver or straight from a statement, into the
 * numbers, texts and flags of a fan record. Number is the common base that Cell, Logical and
 * Integer build on, so a decimal comma, blank text and non-finite values are treated alike in
 * each. SqliteColumnValue rebuilds the QVariant that Qt's driver would hand over, and
 * SqliteColumnCell skips that step for integer and real columns. FieldIndex maps lower-cased field
 * names to positions once per result, so each row is then read by position.
 */
#include "catalogue/SqlValues.h"

#include <QMetaType>

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace zarnik::sqlvalues {

namespace {
// Only QString and QByteArray (a blob) count as text and get trimming and comma handling; every
// other type goes through QVariant's own conversion.
bool isText(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray;
}
} // namespace

std::optional<double> Number(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    double number = 0;
    if (isText(value)) {
        QString text = value.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        // Accepts a decimal comma: "2,5" becomes "2.5" and reads as 2.5. A text such as "1,000.5"
        // becomes "1.000.5", which does not convert and reads as empty.
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        number = text.toDouble(&ok);
    } else {
        number = value.toDouble(&ok);
    }
    // Infinity and NaN read as empty, so callers of Number only ever see finite numbers.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

bool IsEmpty(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    return isText(value) && value.toString().trimmed().isEmpty();
}

std::optional<double> Cell(const QVariant &value)
{
    if (IsEmpty(value))
        return std::nullopt;
    // Something non-empty that Number rejects becomes NaN: "abc" gives NaN, blank text gives
    // nullopt and "1,5" gives 1.5.
    return Number(value).value_or(std::numeric_limits<double>::quiet_NaN());
}

QString Text(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (isText(value))
        return value.toString().trimmed();
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A value with no numeric reading keeps its own text form, trimmed.
    if (!ok)
        return value.toString().trimmed();
    // Whole numbers below 1e15 print without a fraction, so 250.0 gives "250"; 2.5 or 1e20 fall
    // through to 15 significant digits.
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
        return QString::number(static_cast<qlonglong>(number));
    return QString::number(number, 'g', 15);
}

bool Logical(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (isText(value)) {
        const QString text = value.toString().trimmed().toLower();
        // The words are checked before numbers, so "yes" is true while "no", "false" or any other
        // text that is not a number is false; "0,0" reads as 0 and is false.
        if (text == QLatin1String("true") || text == QLatin1String("t") || text == QLatin1String("yes"))
            return true;
        const std::optional<double> number = Number(value);
        return number && *number != 0;
    }
    // Non-text values, which are integers and reals from SQLite, are true when non-zero.
    return value.toDouble() != 0;
}

int Integer(const QVariant &value)
{
    const std::optional<double> number = Number(value);
    // Values beyond ±2e9 read as 0 rather than overflowing int; the rest round to the nearest
    // integer, so 2.5 gives 3.
    if (!number || std::fabs(*number) > 2e9)
        return 0;
    return static_cast<int>(std::lround(*number));
}

FieldIndex::FieldIndex(const QSqlRecord &record)
{
    // Keys are lower-cased, so position and value find a field in any case. A repeated name keeps
    // its last position because insert overwrites the earlier one.
    for (int i = 0; i < record.count(); ++i)
        m_index.insert(record.fieldName(i).toLower(), i);
}

QVariant SqliteColumnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        // NULL becomes a null QString variant, as Qt's SQLite driver reports it, so IsEmpty and
        // Text treat both read paths alike.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    default:
        // The remaining storage class, text, is read as UTF-16. The byte count is halved by
        // sizeof(QChar) to give the character count.
        return QVariant(QString(static_cast<const QChar *>(sqlite3_column_text16(statement, column)),
                                sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(QChar))));
    }
}

std::optional<double> SqliteColumnCell(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return double(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: {
        const double number = sqlite3_column_double(statement, column);
        // A stored real that is NaN or infinite becomes NaN, marking a damaged point rather than
        // the end of a curve.
        return std::isfinite(number) ? number : std::numeric_limits<double>::quiet_NaN();
    }
    default:
        // Text and blob cells go through the QVariant path, so "1,5" and blank text read the same
        // here as elsewhere.
        return Cell(SqliteColumnValue(statement, column));
    }
}

FieldIndex::FieldIndex(const QStringList &fieldNames)
{
    for (int i = 0; i < fieldNames.size(); ++i)
        m_index.insert(fieldNames[i].toLower(), i);
}

int FieldIndex::position(const QString &field) const
{
    return m_index.value(field.toLower(), -1);
}

QVariant FieldIndex::value(const QSqlRecord &record, const QString &field) const
{
    const auto it = m_index.constFind(field.toLower());
    // A field the result lacks gives an invalid QVariant, which every reader above treats as
    // empty.
    if (it == m_index.constEnd())
        return QVariant();
    return record.value(*it);
}

} // namespace zarnik::sqlvalues
