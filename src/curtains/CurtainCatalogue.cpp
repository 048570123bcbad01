/*
 * Opens the catalogue once per call of CatalogueCurtainRows and returns a closure that holds the
 * open database. For each model name the closure runs a bound SELECT on the family's table and
 * copies the first matching row into a column-to-value hash. RowText and RowNumber read single
 * columns from such a row and treat a missing row as empty.
 */
#include "curtains/CurtainCatalogue.h"

#include "catalogue/CatalogueDb.h"
#include "catalogue/SqlValues.h"
#include "common/NumberFormat.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zarnik {

CurtainRowLookup CatalogueCurtainRows(CurtainFamily family, QString *error)
{
    QSqlDatabase db = OpenCatalogue(error);
    // A catalogue that fails to open yields an empty function, which callers must test before
    // calling.
    if (!db.isValid() || !db.isOpen())
        return {};
    const QString table = FamilyTexts(family).catalogueTable;
    return [db, table](const QString &name) -> std::optional<CurtainRow> {
        QSqlQuery query(db);
        // The table name is one of three fixed names; the model name is bound.
        query.prepare(QStringLiteral("SELECT * FROM \"%1\" WHERE Name = ?").arg(table));
        query.addBindValue(name);
        // When several rows share a name, only the first is read.
        if (!query.exec() || !query.next())
            return std::nullopt;
        CurtainRow row;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), query.value(i));
        return row;
    };
}

QString RowText(const std::optional<CurtainRow> &row, const QString &column)
{
    if (!row)
        return QString();
    const QVariant value = row->value(column);
    // Numbers are written as the program writes numbers (the system separator); texts as stored.
    const std::optional<double> number = sqlvalues::Number(value);
    // A numeric string stays as stored text. A stored double 0.5 is reformatted by FormatShortest,
    // but the string "0.5" is returned as is.
    if (number && value.typeId() != QMetaType::QString)
        return FormatShortest(*number);
    return sqlvalues::Text(value);
}

std::optional<double> RowNumber(const std::optional<CurtainRow> &row, const QString &column)
{
    if (!row)
        return std::nullopt;
    return sqlvalues::Number(row->value(column));
}

} // namespace zarnik
