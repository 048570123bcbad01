#pragma once
// Reading table values the same way everywhere: NULL and blank text are empty, numbers may be
// stored as numbers or as text with "." or ",", logical values as 0/1 or as text.
#include "catalogue/FanRecord.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

struct sqlite3_stmt;

namespace zarnik::sqlvalues {

// A finite number, or empty for NULL, blank text, text that is no number and non-finite values.
std::optional<double> Number(const QVariant &value);
// NULL or blank text: the cell holds nothing.
bool IsEmpty(const QVariant &value);
// A numbered curve cell: empty when the cell holds nothing, NaN when it holds something that is not
// a finite number (text, infinity), so that a damaged point is told apart from the end of a curve.
std::optional<double> Cell(const QVariant &value);
// Integral numbers without a fraction ("250", not "250.0"); texts trimmed; NULL gives "".
QString Text(const QVariant &value);
bool Logical(const QVariant &value);
int Integer(const QVariant &value);

// The positions of the fields of a query result, looked up once per query; a field the result
// lacks reads as NULL.
struct FanFieldPositions;

class FieldIndex
{
public:
    explicit FieldIndex(const QSqlRecord &record);
    // The field names of a result in order (a name given twice is found at its last place).
    explicit FieldIndex(const QStringList &fieldNames);
    // Position of a field in the result, -1 when absent (names compared without case).
    int position(const QString &field) const;
    QVariant value(const QSqlRecord &record, const QString &field) const;

    // The fan record's field positions, worked out on first use.
    const FanFieldPositions &fanPositions() const;

private:
    QHash<QString, int> m_index;
    mutable std::shared_ptr<const FanFieldPositions> m_fan;
};

// A fan record from one row of a query whose fields `index` describes. Reading by position from
// the query avoids building a whole QSqlRecord per row, which dominated reading the catalogue.
FanRecord ReadRecord(const FieldIndex &index, const QSqlRecord &record);
FanRecord ReadRecord(const FieldIndex &index, const QSqlQuery &query);
// The same from the current row of a statement stepped straight in SQLite.
FanRecord ReadRecord(const FieldIndex &index, sqlite3_stmt *statement);

// A column of the current row as Qt's SQLite driver hands it over (whole numbers as qint64, reals
// as double, texts as QString, blobs as QByteArray, NULL as a null QString), so that the reads above
// treat it the same.
QVariant SqliteColumnValue(sqlite3_stmt *statement, int column);
// Cell() of that value, without building it for the numbers that fill almost every cell.
std::optional<double> SqliteColumnCell(sqlite3_stmt *statement, int column);

// The numbered column name "1".."80".
const QString &CellColumn(int i);

} // namespace zarnik::sqlvalues
