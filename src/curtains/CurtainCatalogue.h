#pragma once
// The curtain rows of the catalogue (tables ORS_ORM, TEL, MAGR, one row per model by `Name`).
#include "curtains/CurtainFamily.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace zarnik {

// A catalogue row: column name -> value as stored.
using CurtainRow = QHash<QString, QVariant>;
// Finds the row of a model name; empty when the catalogue has none.
using CurtainRowLookup = std::function<std::optional<CurtainRow>(const QString &name)>;

// A lookup into the family's table of the program's catalogue. Fails (empty function, *error set)
// when the catalogue cannot be opened.
CurtainRowLookup CatalogueCurtainRows(CurtainFamily family, QString *error);

// A column as the report writes it ("" when the row or the column is missing).
QString RowText(const std::optional<CurtainRow> &row, const QString &column);
// A column as a number; empty when missing or not a number.
std::optional<double> RowNumber(const std::optional<CurtainRow> &row, const QString &column);

} // namespace zarnik
