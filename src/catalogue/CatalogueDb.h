#pragma once
// The program's catalogue database (zarnik.sqlite in the data folder).
#include "catalogue/CatalogueRows.h"
#include "catalogue/FanFamily.h"
#include "catalogue/FanRecord.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace zarnik {

// Opens (or reuses) the connection "zarnik_catalogue" to DataFolder::cataloguePath(). When the
// data folder has moved since the last call, the connection is pointed at the new file.
// On failure returns an invalid QSqlDatabase and sets *error to a clear Russian message naming the
// file: "Не удается открыть каталог вентиляторов: <path>". A missing file is never created.
QSqlDatabase OpenCatalogue(QString *error);

// The rows of the family's catalogue table that a selection run can use, held compactly, in table
// order: only rows whose name (as ReadCatalogue reads it) `wantedName` accepts are handed over by
// SQLite at all, and of those only the ones `keep` accepts are kept. The checks and failure
// messages are those of ReadCatalogue (declared in FanRecord.h); maxRows counts every row of
// the table.
CatalogueRows ReadCatalogueRows(const QSqlDatabase &db, FanFamily kind,
                                const std::function<bool(const QString &name)> &wantedName,
                                const std::function<bool(const FanRecord &row)> &keep, QString *error,
                                int maxRows = kMaxCatalogueRows);

// Closes the connection (tests, or before the catalogue file is replaced).
void CloseCatalogue();

} // namespace zarnik
