#pragma once
// The program's catalogue database (zarnik.sqlite in the data folder).
#include "catalogue/FanFamily.h"
#include "catalogue/FanRecord.h"

#include <QSqlDatabase>
#include <QString>

namespace zarnik {

// Opens (or reuses) the connection "zarnik_catalogue" to DataFolder::cataloguePath(). When the
// data folder has moved since the last call, the connection is pointed at the new file.
// On failure returns an invalid QSqlDatabase and sets *error to a clear Russian message naming the
// file: "Не удается открыть каталог вентиляторов: <path>". A missing file is never created.
QSqlDatabase OpenCatalogue(QString *error);

// Closes the connection (tests, or before the catalogue file is replaced).
void CloseCatalogue();

} // namespace zarnik
